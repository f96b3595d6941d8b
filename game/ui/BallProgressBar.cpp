/*
 * Keeps the tally of conceded balls for one level and shows it as a row of icons. Init settles the
 * level's limit, builds the icons and subscribes to ball results; from then on each conceded ball
 * marks an icon and the new count goes to the level, which decides whether it is lost. Clear
 * empties the row, while the count returns to 0 only in CreateIcons.
 */
#include "game/ui/BallProgressBar.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/ShootStep.h"

namespace Template::Game::Scripts::UI {

void BallProgressBar::CreateIcons(int iconCount) {
  Engine::Transform* row = Group ? &Group->GetTransform() : &GetTransform();
  for (int i = 0; i < iconCount; ++i) {
    Engine::GameObject& icon =
        Engine::Instantiate(UIBallPrefab, Engine::Vector3::Zero(), Engine::Quaternion::Identity(), row);
    UIBall* ball = icon.GetComponent<UIBall>();
    if (ball == nullptr) {
      throw std::logic_error("The icon prefab '" + UIBallPrefab.Name() + "' has no UIBall");
    }
    ball->Set(true);
    _uiList.emplace_back(ball);
  }
  for (const Engine::Ref<Engine::GameObject>& child : Childs) {
    if (Engine::GameObject* object = child.Get()) {
      object->SetActive(true);
    }
  }
  _index = 0;
}

void BallProgressBar::Init(Gameplay::Level& level) {
  int balls = 0;
  for (const auto& step : level.Shoots) {
    if (step && !step->Bomb) {
      ++balls;
    }
  }
  // A limit above the number of balls that can be conceded could never be reached. With four
  // steps, one of them a bomb, and a limit of 5, balls is 3, so the limit drops to 3 and three
  // icons appear.
  if (balls < level.WinStopCount) {
    level.WinStopCount = balls;
  }
  _level = Engine::Ref<Gameplay::Level>(level);
  CreateIcons(level.WinStopCount);
  // Removing first lets Init run again on the same bar; a second registration would count each
  // conceded ball twice.
  Essentials::GameEvent<Essentials::OnBallStop>::RemoveListener(this, &BallProgressBar::ReceiveStop);
  Essentials::GameEvent<Essentials::OnBallStop>::AddListener(this, &BallProgressBar::ReceiveStop);
}

void BallProgressBar::ReceiveStop(const Essentials::OnBallStop& e) {
  if (e.Stop) {
    return;
  }
  const int conceded = MarkNextFailed();
  Gameplay::Level* level = _level.Get();
  if (level != nullptr && level->CheckLoose(conceded)) {
    // Stops listening before ending the level, so balls still in flight neither mark more icons
    // nor end it a second time.
    Essentials::GameEvent<Essentials::OnBallStop>::RemoveListener(this, &BallProgressBar::ReceiveStop);
    level->End(false, Gameplay::Level::ConcededDelay);
  }
}

int BallProgressBar::MarkNextFailed() {
  if (static_cast<std::size_t>(_index) < _uiList.size()) {
    if (UIBall* ball = _uiList[static_cast<std::size_t>(_index)].Get()) {
      ball->Set(false);
    }
  }
  return ++_index;
}

void BallProgressBar::Clear() {
  for (const Engine::Ref<Engine::GameObject>& child : Childs) {
    if (Engine::GameObject* object = child.Get()) {
      object->SetActive(false);
    }
  }
  for (const Engine::Ref<UIBall>& ball : _uiList) {
    if (UIBall* icon = ball.Get()) {
      Engine::Destroy(icon->GetGameObject());
    }
  }
  _uiList.clear();
}

}  // namespace Template::Game::Scripts::UI
