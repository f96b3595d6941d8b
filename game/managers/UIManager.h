// The game's windows: the tutorial, the level window (with the count-down that launches the level) and the
// two end windows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "template/core/GameCoordinatorTypes.h"

namespace ZNV::PrototypeTemplate {
class LevelWindow;
class LoseWindow;
class TutoWindow;
class WinWindow;
}  // namespace ZNV::PrototypeTemplate

namespace Template::Game::Scripts::Managers {

class UIManager final : public Engine::Behaviour {
 public:
  Engine::Ref<ZNV::PrototypeTemplate::TutoWindow> Tuto;
  Engine::Ref<ZNV::PrototypeTemplate::LevelWindow> levelWindow;
  Engine::Ref<ZNV::PrototypeTemplate::WinWindow> WinWindow;
  Engine::Ref<ZNV::PrototypeTemplate::LoseWindow> LoseWindow;

  // Windows in their start state; the level window is bound to the level manager and its count-down's end
  // launches the current level.
  void Init();
  // Shows the win window exactly for a win and the lose window exactly for a loss; a win's stars count the
  // goals conceded in the level.
  void OpenEndWindow(const ZNV::PrototypeTemplate::GameReport& report);
  // Balls the current level has let in so far (the ball bar's fail marks).
  int Conceded() const;
  // Hides both end windows and clears the ball bar.
  void OnNextLevel();
};

}  // namespace Template::Game::Scripts::Managers
