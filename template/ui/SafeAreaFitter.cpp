/*
 * Turns the safe area from pixels into anchor fractions of the screen.
 */
#include "template/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace ZNV::PrototypeTemplate {

void SafeAreaFitter::Fit() {
  Engine::Rect area = Engine::Screen::SafeArea();
  // On a 1000 x 2000 screen with y 100 and height 1800, the top anchor becomes (100 + 1875) / 2000
  // = 0.9875.
  area.height += 0.75f * area.y;
  const float w = static_cast<float>(Engine::Screen::Width());
  const float h = static_cast<float>(Engine::Screen::Height());
  Engine::RectTransform::Of(GetGameObject())
      .SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace ZNV::PrototypeTemplate
