// What the win and lose windows share: a panel that slides down into place and a button that pops in,
// whose click closes the window. What follows the close is up to the listeners of
// OnVisibilityStatusChanged.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/ButtonUI.h"
#include "template/ui/WindowImpl.h"

namespace ZNV::PrototypeTemplate {

class EndLevelWindow : public WindowImpl {
 public:
  // Panel anchored Y while closed (above the screen) and open.
  static constexpr float ClosedY = 700.0f;
  static constexpr float OpenedY = 0.0f;
  static constexpr float OpenTime = 0.35f;
  static constexpr float CloseTime = 0.2f;

  // Starts Closed; the button's click calls NextLevel; the panel waits at ClosedY, the button at scale 0.
  void Init();
  // The button's action: Close().
  void NextLevel() { Close(); }

 protected:
  EndLevelWindow() = default;

  // panel: slides from ClosedY to OpenedY. button: scales from 0 to 1 (OutBack) as the panel comes.
  void WirePanel(Engine::RectTransform& panel, ButtonUI& button);
  Engine::RectTransform* Panel() const { return _panel.Get(); }
  ButtonUI* PanelButton() const { return _button.Get(); }

  // Panel to OpenedY and button to scale 1 (OutBack) in OpenTime, then WindowOpened.
  void OpenInternal() override;
  // Panel to ClosedY and button to scale 0 in CloseTime, then WindowClosed.
  void CloseInternal() override;

 private:
  void Animate(float panelY, float buttonScale, float duration, Engine::Ease buttonEase, bool opening);

  Engine::Ref<Engine::RectTransform> _panel;
  Engine::Ref<ButtonUI> _button;
};

}  // namespace ZNV::PrototypeTemplate
