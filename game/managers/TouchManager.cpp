/*
 * Polls the pointer each physics step and turns it into start, hold, release and idle calls on the
 * current level's goalkeeper. _frameCount separates a new touch from a held one and a release from
 * idling, while _reachedKeeper ensures that only a touch the keeper took is ended on it.
 */
#include "game/managers/TouchManager.h"

#include "engine/input/Input.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/UIManager.h"
#include "template/ui/LevelWindow.h"

namespace Template::Game::Scripts::Managers {

namespace {

Gameplay::Player* Goalkeeper() {
  Gameplay::Level* level = GameGraph::LevelManager().LevelObject.Get();
  return level != nullptr ? level->Player.Get() : nullptr;
}

}  // namespace

Engine::Vector3 TouchManager::TouchPos() {
  if (Engine::Input::TouchCount() > 0) {
    const Engine::Vector2 p = Engine::Input::GetTouch(0).Position;
    return {p.x, p.y, 0.0f};
  }
  const Engine::Vector2 m = Engine::Input::MousePosition();
  return {m.x, m.y, 0.0f};
}

void TouchManager::FixedUpdate() {
  if (!_listening) {
    return;
  }
  Gameplay::Player* player = Goalkeeper();
  if (Engine::Input::TouchCount() > 0 || Engine::Input::GetMouseButton(0)) {
    const Engine::Vector3 pos = TouchPos();
    if (_frameCount == 0) {
      _startPos = pos;
      _inputPos = pos;
      _reachedKeeper = false;
    } else {
      _inputPos = pos;
      UpdateInputCenter();
    }
    // StartTouching and OnTouching never fall in the same step. With a radius of 100, the first
    // touch needs a 30 pixel drag to start.
    if (_reachedKeeper) {
      if (player != nullptr) {
        player->OnTouching();
      }
    } else if (!Gameplay::Player::FirstTouch() || InternalPos().Magnitude() >= FirstDragShare) {
      // While the tutorial shows, a touch becomes the keeper's only once it drags: a tap leaves the hint up.
      _reachedKeeper = true;
      if (player != nullptr) {
        player->StartTouching();
      }
    }
    ++_frameCount;
    return;
  }
  // The release step: the drag is still readable through InternalPos during EndTouching and is
  // zeroed only afterwards.
  if (_frameCount > 0) {
    if (_reachedKeeper && player != nullptr) {
      player->EndTouching();
    }
    _inputPos = _startPos;
  } else if (player != nullptr) {
    player->NoTouching();
  }
  _frameCount = 0;
  _reachedKeeper = false;
}

void TouchManager::UpdateInputCenter() {
  if (Engine::Vector3::Distance(_startPos, _inputPos) > TouchRadius) {
    // With a radius of 100, a centre at x = 0 and a finger at x = 150 move the centre to x = 50.
    _startPos = _inputPos + (_startPos - _inputPos).Normalized() * TouchRadius;
  }
  if (auto* window = GameGraph::UIManager().levelWindow.Get()) {
    window->UpdateTouchCenter(_startPos);
  }
}

}  // namespace Template::Game::Scripts::Managers
