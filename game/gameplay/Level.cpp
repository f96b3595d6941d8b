/*
 * Builds a level's balls from its shoot steps and walks through them until the level ends. Setup
 * sorts the balls into two stores: _balls, a queue of main balls, and _multiBalls, which groups
 * nested balls under the identity of their parent step. Launch and NextStep both go through
 * StartStep, which consumes the front of the queue, and LastBallStep shrinks the groups as flights
 * end. The _win flag, updated by CheckLoose, is the result NextStep hands to End once the queue is
 * empty.
 */
#include "game/gameplay/Level.h"

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/essentials/GameEvents.h"
#include "game/feels/GameCamera.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Goal.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/GameGraph.h"
#include "game/managers/TouchManager.h"

namespace Template::Game::Scripts::Gameplay {

using Essentials::GameEvent;

void Level::Start() {
  if (Engine::Transform* targets = Targets.Get()) {
    targets->GetGameObject().SetActive(false);
  }
  if (Engine::ParticleSystem* burst = BallBurst.Get(); burst != nullptr && burst->IsPlaying()) {
    burst->Stop(true);
    burst->GetGameObject().SetActive(false);
  }
  GameEvent<Essentials::OnLoad<Level>>::Raise(Essentials::OnLoad<Level>(*this));
}

void Level::Setup() {
  if (Goal* cage = Cage.Get()) {
    cage->Init();
  }
  _win = true;
  _multiBalls.clear();
  _balls.clear();
  _allBalls.clear();
  for (const auto& step : Shoots) {
    step->GetGameObject().SetActive(false);
  }
  Engine::Random& random = Engine::GlobalRandom();
  for (const auto& stepRef : Shoots) {
    ShootStep& step = *stepRef;
    const Engine::Quaternion turn =
        Engine::Quaternion::AngleAxis(random.Range(-180.0f, 180.0f), Engine::Vector3::Up());
    Engine::GameObject& object = Engine::Instantiate(BallPrefab, step.Position(), turn, nullptr);
    Ball& ball = *object.GetComponent<Ball>();
    ball.Init(step);
    _allBalls.emplace_back(ball);
    // Only the direct parent is checked for a ShootStep, and its identity becomes the group key. A
    // parent without one leaves the ball as a main ball.
    Engine::GameObject* parent = step.GetGameObject().ParentObject();
    ShootStep* head = parent != nullptr ? parent->GetComponent<ShootStep>() : nullptr;
    if (head != nullptr) {
      const std::int64_t key = head->Identity();
      // The ball joins its group before the lookup on the next line, because GetMultiBallParent
      // counts it as the last entry.
      _multiBalls[key].emplace_back(ball);
      ball.InitMultiBall(key, GetMultiBallParent(key));
    } else {
      _balls.emplace_back(ball);
    }
  }
  _camera = Engine::Ref<Feels::GameCamera>(GetComponentInChildren<Feels::GameCamera>());
  if (Feels::GameCamera* camera = _camera.Get()) {
    camera->OnNewLevel();
  }
  Engine::Time::SetTimeScale(1.0f);
  Begin();
}

Ball* Level::GetMainBall(std::int64_t key) const {
  for (const auto& ball : _balls) {
    if (Ball* b = ball.Get();
        b != nullptr && b->GetShootStep() != nullptr && b->GetShootStep()->Identity() == key) {
      return b;
    }
  }
  return nullptr;
}

// Finds the predecessor of the ball just added to a group, so balls form a chain. With head H and
// nested A then B, adding A gives size 1 and returns H's main ball, while adding B gives size 2
// and returns entry 0, which is A. H must already be in _balls, hence the parent-first order of
// Shoots.
Ball* Level::GetMultiBallParent(std::int64_t key) const {
  const auto found = _multiBalls.find(key);
  if (found == _multiBalls.end()) {
    return nullptr;
  }
  const std::size_t n = found->second.size();
  if (n >= 2) {
    return found->second[n - 2].Get();
  }
  if (n == 1) {
    return GetMainBall(key);
  }
  return nullptr;
}

void Level::Begin() {
  Player::SetFirstTouch(true);
  _levelStarted = false;
  Managers::GameGraph::Touch().ListeningTouch(true);
}

void Level::Launch() {
  _levelStarted = true;
  if (!_balls.empty()) {
    StartStep();
  }
}

// The queue must not be empty, which both callers check first.
void Level::StartStep() {
  Ball& main = *_balls.front();
  main.OnStart();
  if (const auto found = _multiBalls.find(main.ShootReference()); found != _multiBalls.end()) {
    // Loops over a copy, so a change to the stored group while a ball starts cannot invalidate the
    // iteration.
    const std::vector<Engine::Ref<Ball>> group = found->second;
    for (const auto& ball : group) {
      if (Ball* b = ball.Get()) {
        b->OnStart();
      }
    }
  }
  // Removed only after the starts above, so GetMainBall still finds this ball while they run.
  _balls.erase(_balls.begin());
}

bool Level::NextStep() {
  if (_balls.empty()) {
    End(_win, AllStepsEndedDelay);
    return true;
  }
  StartStep();
  return true;
}

// A ball still in the queue, or one with no group, completes its step at once. Otherwise each
// nested ball is erased as it ends: with group A, B, the end of A leaves B and gives false, and
// the end of B gives true. The main ball is not in the group, so its own end does not complete the
// step, and an already emptied group gives false, so completion is not reported twice.
bool Level::LastBallStep(const Ball& ball) {
  if (ball.GetShootStep() != nullptr && GetMainBall(ball.GetShootStep()->Identity()) != nullptr) {
    return true;
  }
  const auto found = _multiBalls.find(ball.ShootReference());
  if (found == _multiBalls.end()) {
    return true;
  }
  std::vector<Engine::Ref<Ball>>& group = found->second;
  if (group.empty()) {
    return false;
  }
  const auto it = std::find_if(group.begin(), group.end(),
                               [&ball](const Engine::Ref<Ball>& b) { return b.Get() == &ball; });
  if (it != group.end()) {
    group.erase(it);
  }
  return group.empty();
}

// Also stores the outcome for NextStep. With WinStopCount at 3, two conceded balls keep _win true
// and the third clears it.
bool Level::CheckLoose(int failCount) {
  _win = failCount < WinStopCount;
  return failCount >= WinStopCount;
}

void Level::End(bool win, float delay) {
  _levelStarted = false;
  Managers::GameGraph::Touch().ListeningTouch(false);
  // The member named Player hides the class of the same name here, so the type needs its
  // namespace.
  if (Gameplay::Player* player = Player.Get()) {
    if (Engine::LineRenderer* line = player->TrajectoryLine.Get()) {
      line->GetGameObject().SetActive(false);
    }
  }
  if (win) {
    if (Engine::ParticleSystem* burst = BallBurst.Get()) {
      burst->GetGameObject().SetActive(true);
    }
  }
  Essentials::OnEndLevel e(win);
  e.DepawnDelay = delay;
  GameEvent<Essentials::OnEndLevel>::Raise(e);
}

}  // namespace Template::Game::Scripts::Gameplay
