// A whole game scene on the manual clock against a loopback event server: levels written as data in the
// test, a few pooled effects, and helpers to watch level ends and ball results and to touch the balls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Screen.h"
#include "game/essentials/GameEvents.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/managers/GameGraph.h"
#include "game/managers/LevelManager.h"
#include "game/managers/ParticleManager.h"
#include "game/scene/GameScene.h"
#include "template/core/TemplateGraph.h"
#include "template/ui/LoseWindow.h"
#include "template/ui/WinWindow.h"
#include "tests/support/NetworkTest.h"

namespace GameTests {

using namespace Template::Game::Scripts;

struct EndRecord {
  bool Win;
  float Delay;
  std::uint64_t Frame;
};

class GameSceneTest : public TestSupport::NetworkTest {
 protected:
  GameSceneTest() {
    for (const char* name : {"EventsUrlDevWw", "EventsUrlDevCn"}) {
      Engine::BuildSettings::Override(name, Server.Url("/ev"));
    }
    Engine::BuildSettings::Override("SessionUrlDev", Server.Url("/ping"));
    Engine::Screen::SetSize(1080, 1920);
    SettleLimit = std::chrono::milliseconds(200);
  }

  static Scene::ShotData Shot(float z, float travel = 0.5f, bool bomb = false) {
    Scene::ShotData shot;
    shot.Start = {-12.0f, Scene::BallRadius, z};
    shot.Target = {0.3f, 1.2f, z};
    shot.StartTime = 0.1f;
    shot.TravelTime = travel;
    shot.CurveAltAmount = 0.5f;
    shot.StartSlowMotion = 0.6f;
    shot.MinTimeScale = 0.5f;
    shot.Bomb = bomb;
    return shot;
  }
  static Scene::LevelData Level(std::string name, std::vector<Scene::ShotData> shots, int winStopCount = 3) {
    Scene::LevelData level;
    level.Name = std::move(name);
    level.WinStopCount = winStopCount;
    level.Shots = std::move(shots);
    return level;
  }

  // Builds the scene and runs its first frame (the start-up).
  void Start(std::vector<Scene::LevelData> levels) {
    Options.Levels = std::move(levels);
    Options.Particles.clear();
    for (const char* name :
         {"PlayerBump", "Spawn", "BallHit", "SoftHit", "ReachPos", "Stop", "Exp", "BallClean"}) {
      Options.Particles.push_back({name, 2});
    }
    Build();
  }
  void Build() {
    Scene::GameScene::Build(Options);
    Essentials::GameEvent<Essentials::OnEndLevel>::AddListener(this, &GameSceneTest::OnEnd);
    Essentials::GameEvent<Essentials::OnBallStop>::AddListener(this, &GameSceneTest::OnStop);
    Step();
  }

  Managers::LevelManager& Levels() { return Managers::GameGraph::LevelManager(); }
  Gameplay::Level& CurrentLevel() { return *Levels().LevelObject; }

  // Steps until the level object has set itself up (it announces itself at its first frame).
  void WaitForSetup() {
    ASSERT_TRUE(StepUntil([this] { return Levels().LevelObject && !CurrentLevel().AllBalls().empty(); }, 10));
  }
  // Set up and launched at once, without the count-down.
  void Launch() {
    WaitForSetup();
    CurrentLevel().Launch();
  }

  // A drag out and back at the bottom of the screen: the first drag the tutorial waits for, which starts the
  // level, released where it began so that it throws with zero strength and the keeper drops where it stood.
  void DragOutAndBack() {
    Engine::VirtualFinger finger;
    finger.Press({540, 900});
    Steps(2);
    finger.MoveTo({540, 990});
    Steps(2);
    finger.MoveTo({540, 900});
    Steps(2);
    finger.Release();
  }

  // The goalkeeper touches the ball.
  void Touch(Gameplay::Ball& ball) {
    Engine::GameObject& limb = CurrentLevel().Player->RagdollRoot->GetGameObject();
    Engine::Collision collision(Engine::Ref<Engine::Collider>(limb.GetComponent<Engine::Collider>()),
                                Engine::Ref<Engine::GameObject>(limb),
                                Engine::Ref<Engine::RigidBody>(limb.GetComponent<Engine::RigidBody>()),
                                Engine::Vector3(1, 0, 0), {});
    Engine::World::Current().SendCollisionEnter(ball.GetGameObject(), collision);
  }
  // Steps until the ball can be caught.
  void UntilCatchable(Gameplay::Ball& ball) {
    ASSERT_TRUE(StepUntil([&ball] { return ball.Catchable(); }, 600));
  }

  void OnEnd(const Essentials::OnEndLevel& e) {
    Ends.push_back({e.Win, e.DepawnDelay, Runtime->Time().FrameCount});
  }
  void OnStop(const Essentials::OnBallStop& e) { Stops.push_back(e.Stop); }

  Scene::GameSceneOptions Options;
  std::vector<EndRecord> Ends;
  std::vector<bool> Stops;
};

}  // namespace GameTests
