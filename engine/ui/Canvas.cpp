/*
 * Keeps canvases registered, computes their scale and orders the root canvases for drawing and hit
 * tests. Changes to scaling invalidate the canvas's RectTransform, while changes to sort order or
 * enabled state are counted as placement edits in the World, which EventSystem compares to decide
 * whether to repeat its hover test.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

Canvas::Canvas() {
  RectTransform::Of(GetGameObject()).AttachCanvas(*this);
  UiRegistry::Add(*this);
}

Canvas::~Canvas() {
  UiRegistry::Remove(*this);
}

void Canvas::SetReferenceResolution(Vector2 r) {
  _referenceResolution = r;
  Rescaled();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = match;
  Rescaled();
}

void Canvas::Rescaled() {
  if (RectTransform* rect = GetComponent<RectTransform>()) {
    rect->Invalidate();
  }
}

// Blends in log space so that doubling and halving cancel out: a screen twice the reference width
// and half its height gives logs 1 and -1, and a match of 0.5 yields 2^0 = 1. Reference sides
// below 1 count as 1, which avoids dividing by zero.
float Canvas::ScaleFactorFor(Vector2 reference, float match) {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  const float logWidth = std::log2(w / std::max(1.0f, reference.x));
  const float logHeight = std::log2(h / std::max(1.0f, reference.y));
  const float m = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(_referenceResolution, _match);
}

Canvas* Canvas::ParentCanvas() const {
  // Starts at the parent, so a canvas never finds itself; a disabled canvas above still counts.
  for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) {
      return c;
    }
  }
  return nullptr;
}

void Canvas::SetSortOrder(int order) {
  if (order != _sortOrder) {
    _sortOrder = order;
    World::Current().NotePlacementEdit();
  }
}

void Canvas::OnEnable() {
  World::Current().NotePlacementEdit();
}

void Canvas::OnDisable() {
  World::Current().NotePlacementEdit();
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
  std::vector<Canvas*> roots;
  RootCanvasesTopFirst(roots);
  return roots;
}

void Canvas::RootCanvasesTopFirst(std::vector<Canvas*>& roots) {
  UiRegistry::Find(roots);
  std::erase_if(roots, [](const Canvas* c) { return !c->Enabled() || !c->IsRootCanvas(); });
  std::reverse(roots.begin(), roots.end());
  // Stable, by hand: std::stable_sort takes a buffer from the heap.
  for (std::size_t i = 1; i < roots.size(); ++i) {
    Canvas* const moving = roots[i];
    std::size_t j = i;
    // The strict comparison leaves equal sort orders in their reversed order: A0, B5, C0 becomes
    // B5, A0, C0.
    for (; j > 0 && roots[j - 1]->SortOrder() < moving->SortOrder(); --j) {
      roots[j] = roots[j - 1];
    }
    roots[j] = moving;
  }
}

void Canvas::ForceUpdateCanvases() {
  std::vector<HorizontalLayoutGroup*> groups;
  ForceUpdateCanvases(groups);
}

void Canvas::ForceUpdateCanvases(std::vector<HorizontalLayoutGroup*>& groups) {
  UiRegistry::Find(groups);
  for (HorizontalLayoutGroup* g : groups) {
    if (g->IsActiveAndEnabled()) {
      g->UpdateLayout();
    }
  }
}

}  // namespace Engine
