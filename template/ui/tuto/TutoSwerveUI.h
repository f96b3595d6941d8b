// The swerve hint: a hand sweeping from side to side between x = -300 and 300 (0.75 s each way, linear,
// without end) with a trail behind it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/ITutoUI.h"
#include "template/ui/tuto/TutoTrailUI.h"

namespace ZNV::PrototypeTemplate {

class TutoSwerveUI final : public Engine::Behaviour, public ITutoUI {
 public:
  static constexpr float SweepX = 300.0f;
  static constexpr float SweepSeconds = 0.75f;

  // rect: the hand, whose anchored x sweeps. trail: follows it.
  void Wire(Engine::RectTransform& rect, TutoTrailUI& trail);

  // Puts the hand at (-300, 0) at once, starts the endless sweep and shows the trail.
  void Show() override;
  // Hides the trail and ends every tween of the hand without completing it: the hand stays where it is.
  void Hide() override;

 private:
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<TutoTrailUI> _trail;
};

}  // namespace ZNV::PrototypeTemplate
