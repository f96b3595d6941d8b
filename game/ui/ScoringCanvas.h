// Reaction sprites that pop up where the goalkeeper stopped a ball: a fixed set of ScoreText items used in
// turn, the oldest one reused once all are out.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/ui/ScoreText.h"

namespace Template::Game::Scripts::UI {

class ScoringCanvas final : public Engine::Behaviour {
 public:
  // Builds one reaction item; its root must carry a ScoreText.
  Engine::Prefab ScoreModel;
  // The camera that converts world points to the screen; none means the scene's main camera.
  Engine::Ref<Engine::Camera> TargetCamera;
  // The sprites a reaction draws from, uniformly with the run's random generator.
  std::vector<std::shared_ptr<const Engine::Sprite>> ReactionSprite;

  // camera: becomes TargetCamera (nullptr for the main camera). nb: how many items to create under this
  // object, each hidden. Call once.
  void Prepare(Engine::Camera* camera, int nb);
  // Shows the next item with a random reaction sprite at `pos`: a screen point in pixels from the bottom
  // left when `screenPos`, else a world point converted through TargetCamera (or the main camera; with
  // no camera at all the point is taken as it is). Does nothing before Prepare made any item.
  void ShowSprite(const Engine::Vector3& pos, bool screenPos);
  // Starts the turn over at the first item.
  void Reset() { _index = 0; }

  // The items, in turn order.
  const std::vector<Engine::Ref<ScoreText>>& Scores() const { return _scores; }

 private:
  std::vector<Engine::Ref<ScoreText>> _scores;
  std::size_t _index = 0;
};

}  // namespace Template::Game::Scripts::UI
