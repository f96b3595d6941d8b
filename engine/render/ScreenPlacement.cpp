/*
 * Finds the first component of an object that is also a ScreenPlacement, either by a scan on each
 * call or through a cache that scans again when needed.
 */
#include "engine/render/ScreenPlacement.h"

#include "engine/core/GameObject.h"

namespace Engine {

const ScreenPlacement* ScreenPlacement::Of(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (const auto* placement = dynamic_cast<const ScreenPlacement*>(component.get())) {
      return placement;
    }
  }
  return nullptr;
}

const ScreenPlacement* ScreenPlacementCache::Of(const GameObject& object) {
  const bool lost = _owner.LifeToken() != nullptr && _owner.Get() == nullptr;
  // The stored count starts at the largest size_t, which forces a scan on the first call; later a
  // changed count or a dead owner does.
  if (lost || object.Components().size() != _components) {
    _components = object.Components().size();
    _owner.Reset();
    _placement = nullptr;
    for (const auto& component : object.Components()) {
      if (const auto* placement = dynamic_cast<const ScreenPlacement*>(component.get())) {
        _owner = Ref<Component>(component.get());
        _placement = placement;
        break;
      }
    }
  }
  return _owner.Get() != nullptr ? _placement : nullptr;
}

}  // namespace Engine
