// The trail behind a hint's hand: an outline trail and the trail proper, cleared and switched on and off
// together. While it has a hand to follow, it stands each frame at the hand's centre in screen pixels, so a
// camera that maps one world unit to one pixel (the tutorial window's) draws the trail under the hand.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"

namespace ZNV::PrototypeTemplate {

class TutoTrailUI final : public Engine::Behaviour {
 public:
  // outlineTrail: drawn under the trail, a little wider. Both are left as they are until Show or Hide.
  void Wire(Engine::TrailRenderer& outlineTrail, Engine::TrailRenderer& trail);
  // The hand whose screen centre the trail object follows; none keeps the object where it is.
  void Follow(Engine::RectTransform& hand) { _hand = Engine::Ref<Engine::RectTransform>(hand); }

  // Clears both trails (outline first), then enables both.
  void Show();
  // Clears both, then disables both.
  void Hide();

  Engine::TrailRenderer* OutlineTrail() const { return _outlineTrail.Get(); }
  Engine::TrailRenderer* Trail() const { return _trail.Get(); }

 protected:
  // After the hand moved in Update and the routines, before the trails record their points.
  void LateUpdate() override;

 private:
  void Clear();
  void SetEnabled(bool enabled);

  Engine::Ref<Engine::TrailRenderer> _outlineTrail;
  Engine::Ref<Engine::TrailRenderer> _trail;
  Engine::Ref<Engine::RectTransform> _hand;
};

}  // namespace ZNV::PrototypeTemplate
