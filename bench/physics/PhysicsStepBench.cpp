// One fixed physics step of a level-sized world: a goalkeeper-like ragdoll of eleven capsules, ten
// balls flying kinematically along curves, five dynamic balls and the terrain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScenes.h"

namespace {

using namespace Engine;

std::vector<RigidBody*> MakeRagdoll() {
  GameObject& ragdoll = Instantiate(PhysicsTests::RagdollPrefab());
  return ragdoll.GetComponentsInChildren<RigidBody>();
}

RigidBody& MakeBall(const Vector3& at, bool kinematic) {
  GameObject& ball = GameObject::Create("Ball");
  ball.SetLayer(Layers::NameToLayer("Ball"));
  ball.GetTransform().SetPosition(at);
  auto& body = ball.AddComponent<RigidBody>();
  body.SetKinematic(kinematic);
  body.SetUseGravity(!kinematic);
  ball.AddComponent<SphereCollider>(0.45f);
  return body;
}

// The level-sized world; `Advance(step)` throws the loose bodies now and then and moves the
// flying balls along their curves, as the game's scripts do between steps.
class LevelWorld {
 public:
  LevelWorld() {
    GameObject& terrain = GameObject::Create("Terrain");
    terrain.SetLayer(Layers::NameToLayer("Terrain"));
    terrain.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    terrain.AddComponent<BoxCollider>(Vector3{60.0f, 1.0f, 60.0f});
    _ragdoll = MakeRagdoll();
    for (int i = 0; i < 10; ++i) {
      _flying.push_back(&MakeBall({20.0f, 1.0f, -9.0f + 2.0f * static_cast<float>(i)}, true));
    }
    for (int i = 0; i < 5; ++i) {
      _dynamic.push_back(
          &MakeBall({-3.0f, 2.0f + static_cast<float>(i), 2.0f * static_cast<float>(i) - 4.0f}, false));
    }
  }

  void Advance(long step) {
    // Every three seconds the ragdoll and the loose balls are thrown again, so they never all sleep.
    constexpr int ThrowEvery = 150;
    const int phase = static_cast<int>(step % ThrowEvery);
    if (phase == 0) {
      for (RigidBody* body : _ragdoll) {
        body->SetVelocity(Vector3::Zero());
        body->AddForce(Vector3{0.0f, 5.0f, (step / ThrowEvery) % 2 == 0 ? 3.0f : -3.0f} * body->Mass(),
                       ForceMode::Impulse);
      }
      for (RigidBody* body : _dynamic) {
        body->AddForce({1.0f, 6.0f, 0.5f}, ForceMode::VelocityChange);
      }
    }
    // The flying balls cross the pitch on curved paths, through the ragdoll's area.
    const float t = static_cast<float>(phase) / ThrowEvery;
    for (std::size_t i = 0; i < _flying.size(); ++i) {
      const float lane = -9.0f + 2.0f * static_cast<float>(i);
      _flying[i]->GetTransform().SetPosition({20.0f - 25.0f * t, 1.0f + 3.0f * std::sin(t * 3.14159f),
                                              lane * (1.0f - t) + 2.0f * std::sin(t * 6.0f)});
    }
  }

 private:
  std::vector<RigidBody*> _ragdoll;
  std::vector<RigidBody*> _flying;
  std::vector<RigidBody*> _dynamic;
};

void BM_PhysicsFixedStep(benchmark::State& state) {
  Runtime runtime;
  LevelWorld world;
  PhysicsWorld& physics = PhysicsWorld::Current();
  long step = 0;
  for (auto _ : state) {
    world.Advance(step++);
    physics.OnFixedStep(0.02f);
  }
  state.counters["objects"] = static_cast<double>(physics.SimulatedObjectCount());
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// Whole 60 Hz frames of the same world through the frame loop (five physics steps every six frames).
void BM_FrameWithPhysics(benchmark::State& state) {
  Runtime runtime;
  LevelWorld world;
  long frame = 0;
  for (auto _ : state) {
    world.Advance(frame++);
    runtime.Tick();
  }
}
BENCHMARK(BM_FrameWithPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
