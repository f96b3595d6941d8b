// Lays out the active children of its rectangle left to right, with padding and spacing, each at its own
// width and centred vertically. After LateUpdate it lays them out again only when something it placed them
// from has changed: which children there are, their order and active flags, a child's own values (size,
// anchors, pivot, anchored position), the spacing or the padding. While nothing in the world that can move
// a rectangle has changed (World::PlacementEdits), it does not even look at its children.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;
class Transform;

class HorizontalLayoutGroup final : public Behaviour {
 public:
  HorizontalLayoutGroup();
  ~HorizontalLayoutGroup() override;

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  float PaddingLeft() const { return _paddingLeft; }
  void SetPaddingLeft(float padding);

  // Places the children now.
  void SetLayoutHorizontal();
  // Places the children when anything they were placed from has changed since they were last placed.
  void UpdateLayout();

 protected:
  void OnEnable() override { SetLayoutHorizontal(); }
  void LateUpdate() override { UpdateLayout(); }

 private:
  // A child as it was left by the last layout.
  struct Placed {
    Ref<Transform> Child;
    Ref<RectTransform> Rect;
    std::uint64_t Edits = 0;
    bool Active = false;
  };
  bool Changed() const;

  Ref<RectTransform> _rect;
  std::vector<Placed> _placed;
  float _spacing = 0.0f;
  float _paddingLeft = 0.0f;
  bool _dirty = true;
  // The world's placement edits when the children were last found laid out.
  std::uint64_t _checkedEdits = 0;
};

}  // namespace Engine
