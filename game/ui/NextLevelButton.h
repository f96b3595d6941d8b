// The next-level action of the end windows' buttons: after a win the next level, after a loss the same
// level again. Watching a window runs the action once that window has closed (its button closes it).
#pragma once

#include "engine/core/Behaviour.h"

namespace ZNV::PrototypeTemplate {
class IWindow;
}

namespace Template::Game::Scripts::UI {

class NextLevelButton final : public Engine::Behaviour {
 public:
  void OnClick();
  void Watch(ZNV::PrototypeTemplate::IWindow& window);

 private:
  void OnWindowChanged(ZNV::PrototypeTemplate::IWindow& window);

  bool _closing = false;
};

}  // namespace Template::Game::Scripts::UI
