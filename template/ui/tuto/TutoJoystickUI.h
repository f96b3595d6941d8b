// The joystick hint: a hand tracing a figure eight (a lemniscate of Bernoulli centred on its anchor,
// 2 x radius wide) with a trail behind it. Its place on the curve comes from the game clock, so it depends
// on the time since the game started, not on when the hint was shown, and stands still while the game
// clock is paused.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/ITutoUI.h"
#include "template/ui/tuto/TutoTrailUI.h"

namespace ZNV::PrototypeTemplate {

class TutoJoystickUI final : public Engine::Behaviour, public ITutoUI {
 public:
  static constexpr float DefaultRadius = 200.0f;
  static constexpr float DefaultSpeed = 1.5f;

  // rect: the hand, whose anchored position moves. trail: follows it.
  void Wire(Engine::RectTransform& rect, TutoTrailUI& trail);
  // Half the figure's width in UI units.
  void SetRadius(float radius) { _radius = radius; }
  // Angular speed factor: one loop takes 2 / speed seconds.
  void SetSpeed(float speed) { _speed = speed; }

  // Starts moving the hand (its first place at once, then once a frame) and shows the trail.
  void Show() override;
  // Stops the hand where it is and hides the trail; nothing happens when the hint was never shown.
  void Hide() override;

  // The hand's anchored position at `gameTime` seconds of game time.
  static Engine::Vector2 LemniscatePoint(float gameTime, float radius, float speed);

 private:
  static Engine::Routine Move(TutoJoystickUI& self);

  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<TutoTrailUI> _trail;
  float _radius = DefaultRadius;
  float _speed = DefaultSpeed;
  Engine::RoutineHandle _moveRoutine;
};

}  // namespace ZNV::PrototypeTemplate
