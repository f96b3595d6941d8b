// What happens again and again in play takes nothing from the heap once it has happened once: a contact
// delivered to behaviours that change the scene while they hear of it, a pooled effect that plays and
// goes back to its pool, and objects removed with their children.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/managers/PoolParticle.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class Counter final : public Behaviour {
 public:
  int Contacts = 0;
  int Enables = 0;

 protected:
  void OnEnable() override { ++Enables; }
  void OnCollisionEnter(const Collision& collision) override {
    (void)collision;
    ++Contacts;
  }
};

// Shows or hides another object while its own contact is delivered, so that the world's activation
// work (and the OnEnable and OnDisable it sends) runs inside the delivery.
class Toggler final : public Behaviour {
 public:
  Ref<GameObject> Target;
  int Contacts = 0;

 protected:
  void OnCollisionEnter(const Collision& collision) override {
    (void)collision;
    ++Contacts;
    if (GameObject* target = Target.Get()) {
      target->SetActive(!target->ActiveSelf());
    }
  }
};

class SteadyPlayAllocationTest : public TestSupport::EngineTest {
 protected:
  // Allocations of `frames` frames.
  std::size_t AllocationsOf(int frames) {
    const std::size_t before = FrameAllocations::Count();
    Frames(static_cast<std::uint64_t>(frames));
    return FrameAllocations::Count() - before;
  }
};

TEST_F(SteadyPlayAllocationTest, AContactWhoseHandlersChangeTheSceneAllocatesNothing) {
  GameObject& ground = GameObject::Create("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>(Vector3{20.0f, 1.0f, 20.0f});
  GameObject& lamp = GameObject::Create("Lamp");
  Counter& lampCounter = lamp.AddComponent<Counter>();
  GameObject& bulb = GameObject::Create("Bulb");
  bulb.GetTransform().SetParent(&lamp.GetTransform(), false);
  bulb.AddComponent<Counter>();
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  RigidBody& body = ball.AddComponent<RigidBody>();
  ball.AddComponent<SphereCollider>(0.5f);
  Toggler& toggler = ball.AddComponent<Toggler>();
  toggler.Target = &lamp;
  // After the toggler: it must hear of every contact whatever the toggler's nested work did.
  Counter& after = ball.AddComponent<Counter>();
  Frames(90);
  ASSERT_EQ(after.Contacts, 1) << "the ball has landed";

  std::size_t allocations = 0;
  for (int bounce = 2; bounce <= 5; ++bounce) {
    body.SetVelocity({0.0f, 4.0f, 0.0f});
    for (int frame = 0; frame < 120 && after.Contacts < bounce; ++frame) {
      allocations += AllocationsOf(1);
    }
    ASSERT_EQ(after.Contacts, bounce) << "the ball lands again";
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(toggler.Contacts, 5);
  // Shown, hidden and shown again by the contacts.
  EXPECT_EQ(lampCounter.Enables, 3);
  EXPECT_EQ(ground.GetComponent<Counter>(), nullptr);
}

TEST_F(SteadyPlayAllocationTest, APooledEffectThatPlaysAgainAllocatesNothing) {
  GameObject& pool = GameObject::Create("Pool");
  GameObject& effect = GameObject::Create("Effect");
  ParticleSystem& system = effect.AddComponent<ParticleSystem>();
  system.Main.Duration = 0.25f;
  system.Main.StartLifetime = {0.2f, 0.4f};
  system.Emission.RateOverTime = 40.0f;
  system.Emission.Bursts = {{0.0f, 12}, {0.1f, 6}};
  GameObject& spark = GameObject::Create("Spark");
  spark.GetTransform().SetParent(&effect.GetTransform(), false);
  ParticleSystem& sparks = spark.AddComponent<ParticleSystem>();
  sparks.Main.Duration = 0.2f;
  sparks.Emission.Bursts = {{0.0f, 20}};
  auto& pooled = effect.AddComponent<Template::Game::Scripts::Managers::PoolParticle>();
  pooled.Init(&pool.GetTransform());
  effect.GetTransform().SetParent(&pool.GetTransform(), false);
  effect.SetActive(false);
  GameObject& stage = GameObject::Create("Stage");
  Frames(2);

  std::size_t allocations = 0;
  for (int play = 1; play <= 4; ++play) {
    const std::size_t before = FrameAllocations::Count();
    effect.GetTransform().SetParent(&stage.GetTransform(), false);
    effect.SetActive(true);
    Frames(1);
    ASSERT_GT(system.ParticleCount(), 0) << "play " << play;
    Frames(60);
    ASSERT_FALSE(effect.ActiveSelf()) << "play " << play << " stopped and went back";
    ASSERT_EQ(effect.GetTransform().Parent(), &pool.GetTransform());
    // The first play sizes the particle lists.
    if (play > 1) {
      allocations += FrameAllocations::Count() - before;
    }
  }
  EXPECT_EQ(allocations, 0u);
}

TEST_F(SteadyPlayAllocationTest, RemovingObjectsWithTheirChildrenAllocatesNothing) {
  std::vector<Ref<GameObject>> roots;
  for (int i = 0; i < 8; ++i) {
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Counter>();
    for (int c = 0; c < 3; ++c) {
      GameObject& child = GameObject::Create("Child");
      child.GetTransform().SetParent(&root.GetTransform(), false);
      child.AddComponent<Counter>();
      child.AddComponent<Toggler>();
    }
    roots.emplace_back(root);
  }
  Frames(2);
  // The first removal sizes the world's buffers.
  Destroy(roots[0]);
  Frames(1);
  std::size_t allocations = 0;
  for (std::size_t i = 1; i < roots.size(); ++i) {
    const std::size_t before = FrameAllocations::Count();
    Destroy(roots[i]);
    Frames(1);
    allocations += FrameAllocations::Count() - before;
    ASSERT_FALSE(roots[i]) << "removed";
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_TRUE(FindObjectsOfType<Counter>().empty());
}

}  // namespace
