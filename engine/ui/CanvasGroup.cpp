/*
 * Folds the enabled canvas groups on an object and its ancestors into one state: alphas multiply,
 * so 0.5 inside 0.5 gives 0.25, and a single group that denies interaction or ray-cast blocking
 * denies it for everything below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

GroupState GroupState::Of(const GameObject& object) {
  GroupState state;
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
