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
  if (window.VisibilityStatus() == ZNV::PrototypeTemplate::WindowVisibilityStatus::Closed) {
    OnClick();
  }
}

}  // namespace Template::Game::Scripts::UI
