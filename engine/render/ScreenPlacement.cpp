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

}  // namespace Engine
