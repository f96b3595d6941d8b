// Turns touches (or the held primary mouse button) into the drag vector and drives the level's
// goalkeeper once per physics step while the level listens. The touch centre floats: a drag farther than
// TouchRadius pulls it along. While the level's first touch is still to come (the tutorial shows), a touch
// reaches the goalkeeper only once it has dragged FirstDragShare of the radius: the release of that drag is
// the first dive, and a tap alone changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace Template::Game::Scripts::Managers {

class TouchManager final : public Engine::Behaviour {
 public:
  // Screen pixels: the farthest the drag point may be from the touch centre.
  float TouchRadius = 100.0f;
  // Share of TouchRadius the first touch of a level must drag before the goalkeeper takes it.
  static constexpr float FirstDragShare = 0.3f;

  void ListeningTouch(bool listening) { _listening = listening; }
  bool Listening() const { return _listening; }

  // The drag from the centre in radii; at most 1 long once the centre follows the finger.
  Engine::Vector3 InternalPos() const { return (_inputPos - _startPos) / TouchRadius; }
  // The first touch's screen position, or the mouse's when only the primary button is held.
  static Engine::Vector3 TouchPos();
  Engine::Vector3 TouchCenter() const { return _startPos; }
  int FrameCount() const { return _frameCount; }

 protected:
  void FixedUpdate() override;

 private:
  void UpdateInputCenter();

  Engine::Vector3 _startPos;
  Engine::Vector3 _inputPos;
  int _frameCount = 0;
  // The current touch has reached the goalkeeper (StartTouching was called for it).
  bool _reachedKeeper = false;
  Engine::RoutineHandle _touchCrtn;
  bool _listening = false;
};

}  // namespace Template::Game::Scripts::Managers
