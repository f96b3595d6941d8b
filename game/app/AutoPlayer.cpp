/*
 * Plays the game through a virtual finger, one gesture at a time. Update first finishes a gesture
 * in progress, then looks for an end window's button, the opening hop or a ball to dive at, and
 * starts at most one new gesture. AimAt predicts where and when the ball crosses the keeper's
 * plane and inverts the throw to find the drag that meets it there.
 */
#include "game/app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/essentials/Easing.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/ShootStep.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/TouchManager.h"
#include "game/managers/UIManager.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/WinWindow.h"

namespace Template::Game::Scripts::App {

namespace {

// Seconds until `ball` reaches flight progress `until`, following its own slowing rule.
float SecondsUntil(const Gameplay::Ball& ball, float until) {
  // A ball without a shoot step has no timing to follow, so it counts as arriving now.
  const Gameplay::ShootStep* step = ball.GetShootStep();
  if (step == nullptr) {
    return 0.0f;
  }
  const float dt = 1.0f / 60.0f;
  float t = ball.InternalTime();
  float seconds = 0.0f;
  // Steps at 60 frames a second; the ten second limit ends the loop even if progress hardly grows.
  while (t < until && seconds < 10.0f) {
    const float slowMo =
        t >= step->StartSlowMotion && step->StartSlowMotion < 1.0f
            ? std::clamp((t - step->StartSlowMotion) / (1.0f - step->StartSlowMotion), 0.0f, 1.0f)
            : 0.0f;
    // Past StartSlowMotion the flight slows along a curve, but not below MinTimeScale. With a
    // start of 0.5 and a minimum of 0.2, progress 0.75 gives slowMo 0.5, an eased 0.75 and a scale
    // of 0.25; at progress 1 the clamp holds the scale at 0.2.
    const float scale =
        1.0f - std::clamp(Essentials::Easing::SmoothStop(slowMo, 2), 0.0f, 1.0f - step->MinTimeScale);
    t += dt * scale / step->TravelTime;
    seconds += dt;
  }
  return seconds;
}

// The flight progress at which the ball's path crosses the plane x = `x`, or 1 when it never does.
float CrossingAt(const Gameplay::Ball& ball, float x) {
  float previous = ball.PathPoint(0.0f).x;
  for (int i = 1; i <= 200; ++i) {
    const float u = static_cast<float>(i) / 200.0f;
    const float current = ball.PathPoint(u).x;
    // The product is zero or negative when the two samples lie on opposite sides of the plane or
    // one touches it. The result is the later sample, so it can be late by up to 1/200 of the
    // flight.
    if ((previous - x) * (current - x) <= 0.0f) {
      return u;
    }
    previous = current;
  }
  return 1.0f;
}

}  // namespace

void AutoPlayer::Tap(Engine::Vector2 at) {
  _centre = at;
  _dragTo = at;
  _finger.Press(at);
  // Starting in Moved skips the move step, so DriveDrag just holds the finger still and releases
  // it on its third call.
  _phase = Phase::Moved;
  _frames = 0;
}

void AutoPlayer::StartDrag(Engine::Vector2 from, Engine::Vector2 to) {
  _centre = from;
  _dragTo = to;
  _finger.Press(from);
  _phase = Phase::Pressed;
  _frames = 0;
}

void AutoPlayer::DriveDrag() {
  ++_frames;
  // Two calls at rest and three after the move make the five frames that DragSeconds stands for,
  // which AimAt subtracts from its lead time; change them together.
  if (_phase == Phase::Pressed && _frames >= 2) {
    _finger.MoveTo(_dragTo);
    _phase = Phase::Moved;
    _frames = 0;
  } else if (_phase == Phase::Moved && _frames >= 3) {
    _finger.Release();
    _phase = Phase::Idle;
  }
}

bool AutoPlayer::PressEndButton() {
  Managers::UIManager& ui = Managers::GameGraph::UIManager();
  for (ZNV::PrototypeTemplate::EndLevelWindow* window :
       {static_cast<ZNV::PrototypeTemplate::EndLevelWindow*>(ui.WinWindow.Get()),
        static_cast<ZNV::PrototypeTemplate::EndLevelWindow*>(ui.LoseWindow.Get())}) {
    if (window == nullptr || !window->GetGameObject().ActiveInHierarchy() ||
        window->VisibilityStatus() != ZNV::PrototypeTemplate::WindowVisibilityStatus::Opened) {
      continue;
    }
    const auto* button =
        ui.WinWindow.Get() == window ? ui.WinWindow->NextButton() : ui.LoseWindow->RetryButton();
    if (button == nullptr || button->Rect() == nullptr) {
      continue;
    }
    const Engine::Rect r = button->Rect()->ScreenRect();
    Tap({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
    return true;
  }
  return false;
}

void AutoPlayer::AimAt(Gameplay::Ball& ball) {
  Gameplay::Level& level = *Managers::GameGraph::LevelManager().LevelObject;
  Gameplay::Player& keeper = *level.Player;
  const Engine::Vector3 root = keeper.RagdollRoot->GetTransform().Position();
  const float crossing = CrossingAt(ball, root.x);
  const Engine::Vector3 meet = ball.PathPoint(crossing);
  const float arrival = SecondsUntil(ball, crossing);
  const float gravity = -Engine::Physics::CurrentGravity().y;
  const float power = keeper.JumpPower;
  // The quickest throw the drag's reach allows, landing on the meeting point.
  for (float flight = 0.15f; flight <= 0.8f; flight += 0.025f) {
    // Solves the ballistic path for the start velocity that covers the offset in this flight time.
    // With gravity 10, a flight of 0.5 and an offset of 2 across and 1 up, vz is 4 and vy is (1 +
    // 1.25) / 0.5 = 4.5; a power of 10 makes that a drag of (0.4, 0.45), within reach.
    const float vz = (meet.z - root.z) / flight;
    const float vy = (meet.y - root.y + 0.5f * gravity * flight * flight) / flight;
    Engine::Vector2 ip(vz / power, vy / power);
    // A drag longer than the touch radius cannot be made, so a slower flight is tried. The last
    // flight time is accepted regardless and shortened to full reach below.
    if (ip.Magnitude() > 1.0f && flight + 0.025f <= 0.8f) {
      continue;
    }
    // Too early: nothing is stored, so the next Update aims afresh. With arrival in 0.8, a flight
    // of 0.5 and about 0.083 for the drag, 0.217 seconds remain and it waits; once a frame or less
    // is left, it starts.
    if (arrival - flight - DragSeconds > Engine::Time::DeltaTime()) {
      return;
    }
    if (ip.Magnitude() > 1.0f) {
      ip = ip.Normalized();
    }
    const float radius = Managers::GameGraph::Touch().TouchRadius;
    const Engine::Vector2 centre(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.4f);
    StartDrag(centre, {centre.x + ip.x * radius, centre.y + ip.y * radius});
    _aimed = Engine::Ref<Gameplay::Ball>(ball);
    _committedUntil = Engine::Time::GameTimeAsDouble() + arrival;
    return;
  }
}

void AutoPlayer::Update() {
  if (_phase != Phase::Idle) {
    DriveDrag();
    return;
  }
  const double now = Engine::Time::GameTimeAsDouble();
  if (now < _nextTapAt) {
    return;
  }
  Managers::LevelManager& levels = Managers::GameGraph::LevelManager();
  Gameplay::Level* level = levels.LevelObject.Get();
  // Checked before the listening test, so an end window is answered even when touch input is not
  // listening.
  if (PressEndButton()) {
    _nextTapAt = now + 0.5;
    return;
  }
  if (level == nullptr || !Managers::GameGraph::Touch().Listening()) {
    return;
  }
  if (Gameplay::Player::FirstTouch()) {
    // The tutorial waits for a drag: a short hop straight up starts the level.
    const Engine::Vector2 centre(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.4f);
    StartDrag(centre, {centre.x, centre.y + Managers::GameGraph::Touch().TouchRadius * 0.4f});
    _nextTapAt = now + 0.3;
    return;
  }
  // Committed to a dive: a person does not turn back mid-air for a ball arriving at the same moment.
  if (!level->Started() || now < _committedUntil) {
    return;
  }
  Gameplay::Ball* target = nullptr;
  for (const auto& ref : level->AllBalls()) {
    Gameplay::Ball* ball = ref.Get();
    // GoesFor stays last because it may draw a random number, which should happen just for a bomb
    // that is otherwise a candidate.
    if (ball == nullptr || !ball->Catchable() || ball == _aimed.Get() || !GoesFor(*ball)) {
      continue;
    }
    // The ball furthest along its flight wins; on a tie the earlier one in the list stays.
    if (target == nullptr || ball->InternalTime() > target->InternalTime()) {
      target = ball;
    }
  }
  if (target != nullptr) {
    AimAt(*target);
  }
}

bool AutoPlayer::GoesFor(Gameplay::Ball& ball) {
  if (!ball.GetShootStep()->Bomb) {
    return true;
  }
  // The verdict is kept while the same bomb is asked about. Drawing anew each frame would turn a
  // 0.1 chance into about 0.96 over 30 frames.
  if (_judgedBomb.Get() != &ball) {
    _judgedBomb = Engine::Ref<Gameplay::Ball>(&ball);
    _fooledByBomb = _judgement.Value() < BombMistakeChance;
  }
  return _fooledByBomb;
}

}  // namespace Template::Game::Scripts::App
