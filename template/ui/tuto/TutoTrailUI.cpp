/*
 * Moves the trail object under the hand after the frame's other movement, and clears and switches
 * its two renderers as a pair, skipping one that is not set.
 */
#include "template/ui/tuto/TutoTrailUI.h"

#include "engine/core/Transform.h"

namespace ZNV::PrototypeTemplate {

void TutoTrailUI::Wire(Engine::TrailRenderer& outlineTrail, Engine::TrailRenderer& trail) {
  _outlineTrail = Engine::Ref<Engine::TrailRenderer>(outlineTrail);
  _trail = Engine::Ref<Engine::TrailRenderer>(trail);
}

void TutoTrailUI::Show() {
  // Old points go before the renderers come on, so the new line does not start from where the last
  // one ended.
  Clear();
  SetEnabled(true);
}

void TutoTrailUI::Hide() {
  Clear();
  SetEnabled(false);
}

void TutoTrailUI::LateUpdate() {
  if (Engine::RectTransform* hand = _hand.Get()) {
    const Engine::Vector2 centre = hand->ScreenRect().Center();
    Engine::Transform& transform = GetTransform();
    // Only x and y follow the hand; the depth stays as placed.
    transform.SetPosition({centre.x, centre.y, transform.Position().z});
  }
}

void TutoTrailUI::Clear() {
  for (Engine::TrailRenderer* trail : {_outlineTrail.Get(), _trail.Get()}) {
    if (trail != nullptr) {
      trail->Clear();
    }
  }
}

void TutoTrailUI::SetEnabled(bool enabled) {
  for (Engine::TrailRenderer* trail : {_outlineTrail.Get(), _trail.Get()}) {
    if (trail != nullptr) {
      trail->SetEnabled(enabled);
    }
  }
}

}  // namespace ZNV::PrototypeTemplate
