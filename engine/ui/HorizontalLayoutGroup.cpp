/*
 * Places a row's active children side by side and records how it left each one, so that a later
 * pass can tell whether they still stand. UpdateLayout first compares the world's edit count, then
 * Changed compares the children with the records, and only a difference leads to
 * SetLayoutHorizontal.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

HorizontalLayoutGroup::HorizontalLayoutGroup() : _rect(RectTransform::Of(GetGameObject())) {
  UiRegistry::Add(*this);
}

HorizontalLayoutGroup::~HorizontalLayoutGroup() {
  UiRegistry::Remove(*this);
}

void HorizontalLayoutGroup::SetSpacing(float spacing) {
  if (spacing != _spacing) {
    _spacing = spacing;
    _dirty = true;
  }
}

void HorizontalLayoutGroup::SetPaddingLeft(float padding) {
  if (padding != _paddingLeft) {
    _paddingLeft = padding;
    _dirty = true;
  }
}

bool HorizontalLayoutGroup::Changed() const {
  const std::vector<Transform*>& children = GetTransform().Children();
  if (_dirty || children.size() != _placed.size()) {
    return true;
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Placed& placed = _placed[i];
    const GameObject& object = children[i]->GetGameObject();
    if (placed.Child.Get() != children[i] || placed.Active != object.ActiveSelf()) {
      return true;
    }
    // An inactive child takes no room, so its edits don't matter; switching it on is caught by the
    // flag comparison above.
    if (!placed.Active) {
      continue;
    }
    if (const RectTransform* rect = placed.Rect.Get()) {
      if (rect->EditCount() != placed.Edits) {
        return true;
      }
    } else if (placed.Rect.LifeToken() != nullptr || object.GetComponent<RectTransform>() != nullptr) {
      // Either the recorded rectangle is gone, or a child recorded without one has gained one
      // since.
      return true;
    }
  }
  return false;
}

void HorizontalLayoutGroup::UpdateLayout() {
  World& world = World::Current();
  // Spacing and padding set only the dirty flag and leave the world's count alone, so both have to
  // be tested.
  if (!_dirty && world.PlacementEdits() == _checkedEdits) {
    return;
  }
  if (Changed()) {
    SetLayoutHorizontal();
  }
  // After the layout's own edits: they leave it right.
  _checkedEdits = world.PlacementEdits();
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  if (_rect.Get() == nullptr) {
    _rect = Ref<RectTransform>(RectTransform::Of(GetGameObject()));
  }
  // The row's size, worked out once for all its children.
  const Vector2 rowSize = _rect->Size();
  const std::vector<Transform*>& children = GetTransform().Children();
  _placed.resize(children.size());
  float x = _paddingLeft;
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject& object = children[i]->GetGameObject();
    Placed& placed = _placed[i];
    placed.Child = Ref<Transform>(children[i]);
    placed.Active = object.ActiveSelf();
    placed.Rect = Ref<RectTransform>(object.GetComponent<RectTransform>());
    RectTransform* rect = placed.Rect.Get();
    if (!placed.Active || rect == nullptr) {
      continue;
    }
    const Vector2 span = rect->AnchorMax() - rect->AnchorMin();
    // Must be read before the anchors are collapsed below. A span of 0.5 in a row 400 wide with a
    // size delta of 20 gives 220; from then on the span is zero and the size delta holds the whole
    // 220, so another layout keeps that size.
    const Vector2 size{span.x * rowSize.x + rect->SizeDelta().x, span.y * rowSize.y + rect->SizeDelta().y};
    // Anchored at the parent's left middle; the child's pivot decides where its own origin sits.
    rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect->SetSizeDelta(size);
    const Vector2 pivot = rect->Pivot();
    // With x at 10, a width of 100 and a pivot of 0.5, the pivot goes to 60 and the left edge to
    // 10.
    rect->SetAnchoredPosition({x + pivot.x * size.x, (pivot.y - 0.5f) * size.y});
    // Taken after the setters, or the layout's own edits would look like a change in the next
    // check.
    placed.Edits = rect->EditCount();
    x += size.x + _spacing;
  }
  _dirty = false;
}

}  // namespace Engine
