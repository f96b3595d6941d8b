#include "game/ui/NextLevelButton.h"

#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/UIManager.h"
#include "template/ui/IWindow.h"

namespace Template::Game::Scripts::UI {

void NextLevelButton::OnClick() {
  Managers::GameGraph::UIManager().OnNextLevel();
  Managers::GameGraph::LevelManager().InstantiateNextLevel();
}

void NextLevelButton::Watch(ZNV::PrototypeTemplate::IWindow& window) {
  window.OnVisibilityStatusChanged().Subscribe(this, &NextLevelButton::OnWindowChanged);
}

void NextLevelButton::OnWindowChanged(ZNV::PrototypeTemplate::IWindow& window) {
  using ZNV::PrototypeTemplate::WindowVisibilityStatus;
  // Only a close that follows the button's click counts, not a window put in its start state.
  const WindowVisibilityStatus status = window.VisibilityStatus();
  if (status == WindowVisibilityStatus::Closed && _closing) {
    _closing = false;
    OnClick();
  } else {
    _closing = status == WindowVisibilityStatus::Closing;
  }
}

}  // namespace Template::Game::Scripts::UI
