/*
 * Connects the windows to the level flow and switches them as levels end and follow each other.
 * Init hides the end windows and ties the count-down to the level manager, so GameGraph must
 * already hold one. Each window is optional, and a missing one is skipped.
 */
#include "game/managers/UIManager.h"

#include "engine/core/GameObject.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/ui/BallProgressBar.h"
#include "game/ui/WinStars.h"
#include "template/ui/LevelWindow.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/TutoWindow.h"
#include "template/ui/WinWindow.h"

namespace Template::Game::Scripts::Managers {

void UIManager::Init() {
  if (auto* tuto = Tuto.Get()) {
    tuto->Init();
  }
  // The casts give both pointers one type, which the braced list needs for its element type to be
  // deduced; a null pointer stays null.
  for (ZNV::PrototypeTemplate::EndLevelWindow* window :
       {static_cast<ZNV::PrototypeTemplate::EndLevelWindow*>(WinWindow.Get()),
        static_cast<ZNV::PrototypeTemplate::EndLevelWindow*>(LoseWindow.Get())}) {
    if (window != nullptr) {
      window->Init();
      window->GetGameObject().SetActive(false);
    }
  }
  if (auto* window = levelWindow.Get()) {
    window->Init(&GameGraph::LevelManager());
    window->OnDecountEnded().Subscribe(&GameGraph::LevelManager(), &LevelManager::LaunchLevel);
  }
}

void UIManager::OpenEndWindow(const ZNV::PrototypeTemplate::GameReport& report) {
  using ZNV::PrototypeTemplate::GameResultState;
  // A shown window also opens, so that its panel slides into view.
  const auto show = [](ZNV::PrototypeTemplate::EndLevelWindow* window, bool shown) {
    if (window != nullptr) {
      window->GetGameObject().SetActive(shown);
      if (shown) {
        window->Open();
      }
    }
  };
  // Both calls are made for each report, so the window that does not match is hidden; an Undefined
  // result hides both.
  show(WinWindow.Get(), report.Result == GameResultState::Win);
  show(LoseWindow.Get(), report.Result == GameResultState::Lose);
  if (report.Result == GameResultState::Win && WinWindow) {
    // The stars are filled after the window is active and opened, from the bar's count at that
    // moment.
    if (auto* stars = WinWindow->GetComponent<UI::WinStars>()) {
      stars->Show(Conceded());
    }
  }
}

int UIManager::Conceded() const {
  const ZNV::PrototypeTemplate::LevelWindow* window = levelWindow.Get();
  const UI::BallProgressBar* bar = window != nullptr ? window->ProgressBar() : nullptr;
  // Without a level window or bar this gives 0, the same as a level with no goals conceded.
  return bar != nullptr ? bar->Index() : 0;
}

void UIManager::OnNextLevel() {
  if (auto* win = WinWindow.Get()) {
    win->GetGameObject().SetActive(false);
  }
  if (auto* lose = LoseWindow.Get()) {
    lose->GetGameObject().SetActive(false);
  }
  if (auto* window = levelWindow.Get()) {
    if (auto* bar = window->ProgressBar()) {
      bar->Clear();
    }
  }
}

}  // namespace Template::Game::Scripts::Managers
