#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

HorizontalLayoutGroup::HorizontalLayoutGroup() {
  RectTransform::Of(GetGameObject());
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  float x = _paddingLeft;
  for (Transform* child : GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (!object.ActiveSelf()) {
      continue;
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
      continue;
    }
    const Vector2 size = rect->Size();
    // Anchored at the parent's left middle; the child's pivot decides where its own origin sits.
    rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect->SetSizeDelta(size);
    const Vector2 pivot = rect->Pivot();
    rect->SetAnchoredPosition({x + pivot.x * size.x, (pivot.y - 0.5f) * size.y});
    x += size.x + _spacing;
  }
}

}  // namespace Engine
