// The demo's windows: the currency, tutorial and level windows of a turn, and the win and lose windows at
// its end, whose closing the flow manager follows. Every UI call of the demo goes through here.
#pragma once

#include "engine/core/Behaviour.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoUIManager final : public Engine::Behaviour {
 public:
  // Initialises the windows and follows the visibility of the win and lose windows.
  void Init();
  // A new turn: the currency, tutorial and level windows open.
  void OpenMenu();
  // The first tap: the tutorial window closes.
  void GameStarted();
  // The level window closes and the end window opens.
  void OpenWinWindow();
  void OpenLoseWindow();

  // An end window is showing (opening, open or closing).
  bool EndWindowShown() const { return _winShown || _loseShown; }
  // Presses the button of the end window once it has opened; false when none is open.
  bool PressEndWindowButton();

 private:
  bool _winShown = false;
  bool _loseShown = false;
};

}  // namespace ZNV::PrototypeTemplate::Demo
