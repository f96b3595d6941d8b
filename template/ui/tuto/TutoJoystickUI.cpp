/*
 * Moves the hand from a routine that sets its position from the game clock once a frame, while
 * Show and Hide switch the trail along with it. Wire must come before Show, because an empty
 * reference is skipped without a message.
 */
#include "template/ui/tuto/TutoJoystickUI.h"

#include <cmath>

#include "engine/time/Time.h"

namespace ZNV::PrototypeTemplate {

namespace {
constexpr float Pi = 3.1415927f;
}

void TutoJoystickUI::Wire(Engine::RectTransform& rect, TutoTrailUI& trail) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _trail = Engine::Ref<TutoTrailUI>(trail);
}

void TutoJoystickUI::Show() {
  // A second Show without a Hide keeps one hand moving, not two.
  StopRoutine(_moveRoutine);
  _moveRoutine = StartRoutine(Move(*this));
  if (TutoTrailUI* trail = _trail.Get()) {
    trail->Show();
  }
}

void TutoJoystickUI::Hide() {
  if (!_moveRoutine) {
    return;
  }
  StopRoutine(_moveRoutine);
  if (TutoTrailUI* trail = _trail.Get()) {
    trail->Hide();
  }
}

Engine::Vector2 TutoJoystickUI::LemniscatePoint(float gameTime, float radius, float speed) {
  const float t = gameTime * Pi * speed;
  const float sine = std::sin(t);
  const float cosine = std::cos(t);
  // With the defaults at 1/6 s, t is pi/4 and scale 1.5, which puts the hand at about (94.3,
  // 66.7).
  const float scale = 1.0f + sine * sine;
  return {radius * cosine / scale, radius * sine * cosine / scale};
}

Engine::Routine TutoJoystickUI::Move(TutoJoystickUI& self) {
  for (;;) {
    // Looked up afresh each frame, so no raw pointer is kept across the wait.
    if (Engine::RectTransform* rect = self._rect.Get()) {
      rect->SetAnchoredPosition(LemniscatePoint(Engine::Time::GameTime(), self._radius, self._speed));
    }
    co_await Engine::NextFrame();
  }
}

}  // namespace ZNV::PrototypeTemplate
