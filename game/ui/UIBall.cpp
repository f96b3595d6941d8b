/*
 * Switches two icons to opposite states, skipping whichever reference is not set.
 */
#include "game/ui/UIBall.h"

namespace Template::Game::Scripts::UI {

void UIBall::Set(bool win) {
  if (Engine::GameObject* done = DoneIcon.Get()) {
    done->SetActive(win);
  }
  if (Engine::GameObject* fail = FailIcon.Get()) {
    fail->SetActive(!win);
  }
}

}  // namespace Template::Game::Scripts::UI
