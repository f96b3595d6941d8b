// Lays out the active children of its rectangle left to right, with padding and spacing, each at its own
// width and centred vertically.
#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class HorizontalLayoutGroup final : public Behaviour {
 public:
  HorizontalLayoutGroup();

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  float PaddingLeft() const { return _paddingLeft; }
  void SetPaddingLeft(float padding) { _paddingLeft = padding; }

  // Places the children now (also done every frame after LateUpdate).
  void SetLayoutHorizontal();

 protected:
  void OnEnable() override { SetLayoutHorizontal(); }
  void LateUpdate() override { SetLayoutHorizontal(); }

 private:
  float _spacing = 0.0f;
  float _paddingLeft = 0.0f;
};

}  // namespace Engine
