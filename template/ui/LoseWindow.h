// The window after a lost level: a panel and a retry button (see EndLevelWindow).
#pragma once

#include "template/ui/EndLevelWindow.h"

namespace ZNV::PrototypeTemplate {

class LoseWindow final : public EndLevelWindow {
 public:
  // loseRect: the panel's rectangle. retryButton: closes the window when clicked.
  void Wire(Engine::RectTransform& loseRect, ButtonUI& retryButton) { WirePanel(loseRect, retryButton); }

  Engine::RectTransform* LoseRect() const { return Panel(); }
  ButtonUI* RetryButton() const { return PanelButton(); }
};

}  // namespace ZNV::PrototypeTemplate
