// The demo's windows: the currency, tutorial and level windows of a turn, and the win and lose windows at
// its end, whose closing the flow manager follows. Every UI call of the demo goes through here.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/IWindow.h"

namespace ZNV::PrototypeTemplate {
class CurrencyWindow;
class LevelWindow;
class LoseWindow;
class TutoWindow;
class WinWindow;
}  // namespace ZNV::PrototypeTemplate

namespace ZNV::PrototypeTemplate::Demo {

class DemoUIManager final : public Engine::Behaviour {
 public:
  // Scene wiring: the five windows, made but not initialised.
  void Wire(CurrencyWindow& currencyWindow, TutoWindow& tutoWindow, LevelWindow& levelWindow,
            WinWindow& winWindow, LoseWindow& loseWindow);

  // Initialises the currency window with the currency, the tutorial window, the level window with the level
  // counter, and the end windows, and follows the visibility of the end windows.
  void Init();
  // A new turn: the currency, tutorial and level windows open.
  void OpenMenu();
  // The first tap: the tutorial window closes.
  void GameStarted();
  // The level window closes and the end window opens.
  void OpenWinWindow();
  void OpenLoseWindow();

  // An end window is showing (opening, open or closing).
  bool EndWindowShown() const;
  // The button of the end window that has opened, or nullptr while none is open.
  Engine::RectTransform* OpenedEndWindowButton() const;

  CurrencyWindow* GetCurrencyWindow() const { return _currencyWindow.Get(); }
  TutoWindow* GetTutoWindow() const { return _tutoWindow.Get(); }
  LevelWindow* GetLevelWindow() const { return _levelWindow.Get(); }
  WinWindow* GetWinWindow() const { return _winWindow.Get(); }
  LoseWindow* GetLoseWindow() const { return _loseWindow.Get(); }

 private:
  void OpenLevelWindow();
  void LevelWindowChanged(IWindow& window);
  void WinWindowChanged(IWindow& window);
  void LoseWindowChanged(IWindow& window);

  Engine::Ref<CurrencyWindow> _currencyWindow;
  Engine::Ref<TutoWindow> _tutoWindow;
  Engine::Ref<LevelWindow> _levelWindow;
  Engine::Ref<WinWindow> _winWindow;
  Engine::Ref<LoseWindow> _loseWindow;
  bool _levelWindowWanted = false;
};

}  // namespace ZNV::PrototypeTemplate::Demo
