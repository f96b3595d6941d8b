/*
 * Combines the enabled canvas groups from an object up to its root, and counts changes to ray-cast
 * blocking as placement edits so that hover is tested again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks != _blocksRaycasts) {
    _blocksRaycasts = blocks;
    World::Current().NotePlacementEdit();
  }
}

void CanvasGroup::OnEnable() {
  World::Current().NotePlacementEdit();
}

void CanvasGroup::OnDisable() {
  World::Current().NotePlacementEdit();
}

GroupState GroupState::Of(const GameObject& object) {
  GroupState state;
  // The walk includes the object itself. Alphas multiply, so 0.5 under 0.5 gives 0.25, while a
  // single false flag anywhere on the path wins.
  for (Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      const CanvasGroup* g = component->As<CanvasGroup>();
      if (g == nullptr || !g->Enabled()) {
        continue;
      }
      state.Alpha *= g->Alpha();
      state.Interactable = state.Interactable && g->Interactable();
      state.BlocksRaycasts = state.BlocksRaycasts && g->BlocksRaycasts();
    }
  }
  return state;
}

}  // namespace Engine
