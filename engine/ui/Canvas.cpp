#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Canvas::Canvas() {
  RectTransform::Of(GetGameObject()).AttachCanvas(*this);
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
  for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) {
      return c;
    }
  }
  return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
  std::vector<Canvas*> roots;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    if (c->Enabled() && c->IsRootCanvas()) {
      roots.push_back(c);
    }
  }
  std::reverse(roots.begin(), roots.end());
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->SortOrder() > b->SortOrder(); });
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  for (HorizontalLayoutGroup* g : FindObjectsOfType<HorizontalLayoutGroup>()) {
    if (g->IsActiveAndEnabled()) {
      g->UpdateLayout();
    }
  }
}

}  // namespace Engine
