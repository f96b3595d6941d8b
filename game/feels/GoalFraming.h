// The level camera's lens. It looks over the goal from behind it and frames the goal mouth with the
// goalkeeper: when a dive takes the keeper beyond the mouth, the view slides across and pulls back along its
// line of sight until every body of the keeper is inside again, then eases back to the mouth. It sits under
// the shaking camera object and keeps its place relative to where that object stands at rest, so a shake
// moves the framed view.
//
// A second camera under it draws the keeper again over everything the main view drew, so the goal's net,
// which lies between the lens and the keeper, never hides it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Template::Game::Scripts::Gameplay {
class Player;
}

namespace Template::Game::Scripts::Feels {

class GoalFraming final : public Engine::Behaviour {
 public:
  // The lens's place and downward pitch (degrees) while the keeper stands in the middle of the goal.
  Engine::Vector3 HomePosition{17.0f, 9.5f, 0.0f};
  float Pitch = 11.0f;
  // The point of the goal line (at x = 0) the lens pulls back from, at this height.
  float FocusHeight = 1.0f;
  // Half the width kept in view along the goal line with the keeper in the middle: the mouth and a margin.
  float MouthHalfWidth = 4.1f;
  // World units kept clear around each of the keeper's bodies.
  float BodyMargin = 0.7f;
  // Viewport share left clear at the sides and the bottom, and the highest viewport height a body may
  // reach (the level header covers the top of the screen).
  float EdgeMargin = 0.03f;
  float TopLimit = 0.76f;
  // How fast the view eases back towards the mouth, per second of game time.
  float EaseRate = 3.0f;
  // Draws the keeper over the net (it should draw the "Player" layer only, where the keeper's look is put);
  // none leaves the keeper to the main view alone.
  Engine::Ref<Engine::Camera> KeeperCamera;

  // Across the goal (world z) and how far back (1 = home) the lens stands now, before any shake.
  float Centre() const { return _centre; }
  float Scale() const { return _scale; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Framing {
    float Centre = 0.0f;
    float Scale = 1.0f;
  };
  void CollectKeeper();
  // Where the keeper's bodies are now.
  void ReadKeeper();
  // The framing of the mouth and the keeper, eased and then widened as far as the keeper needs.
  Framing Wanted() const;
  // The scale at `centre` that keeps every body of the keeper inside the view.
  float KeeperScale(float centre) const;
  void Place();

  Engine::Ref<Gameplay::Player> _keeper;
  Engine::Quaternion _rotation;
  Engine::Vector3 _restPosition;
  Engine::Quaternion _restRotation;
  std::vector<Engine::Vector3> _bodies;
  float _centre = 0.0f;
  float _scale = 1.0f;
  bool _started = false;
};

}  // namespace Template::Game::Scripts::Feels
