// The window after a won level: a panel and a next-level button (see EndLevelWindow).
#pragma once

#include "template/ui/EndLevelWindow.h"

namespace ZNV::PrototypeTemplate {

class WinWindow final : public EndLevelWindow {
 public:
  // winRect: the panel's rectangle. nextButton: closes the window when clicked.
  void Wire(Engine::RectTransform& winRect, ButtonUI& nextButton) { WirePanel(winRect, nextButton); }

  Engine::RectTransform* WinRect() const { return Panel(); }
  ButtonUI* NextButton() const { return PanelButton(); }
};

}  // namespace ZNV::PrototypeTemplate
