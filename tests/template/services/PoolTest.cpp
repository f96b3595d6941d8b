/*
 * Checks a pool that makes cubes from a prefab, keeps them under two holders below a host object
 * and raises an event for a pick or a return. The fixture supplies the prefab and the host, and
 * MakePool logs both events so that a test can compare their order with its calls. Addresses show
 * whether an instance was reused, while instance ids name it in the log. Delayed returns run on
 * game time, so those tests advance frames before checking.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/services/PoolImpl.h"
#include "tests/support/EngineTest.h"

using ZNV::PrototypeTemplate::PoolImpl;

namespace Demo {
// The named namespace matters: the double Init test compares an error message that contains the
// full type name Demo::Cube.
class Cube final : public Engine::Behaviour {};
class Host final : public Engine::Behaviour {};
}  // namespace Demo

namespace {

using Demo::Cube;

class PoolTest : public TestSupport::EngineTest {
 protected:
  // GameObject::Create is called in the initialiser list, which runs after the EngineTest base has
  // been constructed.
  PoolTest()
      : Prefab("Cube",
               []() -> Engine::GameObject& {
                 Engine::GameObject& root = Engine::GameObject::Create("Cube");
                 root.AddComponent<Cube>();
                 return root;
               }),
        Host(Engine::GameObject::Create("Demo").AddComponent<Demo::Host>()) {}

  // The handlers are attached after construction, so the log begins with the first call made on
  // the finished pool. They capture the fixture, which outlives the pools held by the test bodies.
  std::unique_ptr<PoolImpl<Cube>> MakePool(int numberToInstantiate) {
    auto pool = std::make_unique<PoolImpl<Cube>>(Prefab, numberToInstantiate, &Host);
    pool->OnObjectPicked().Subscribe(this, [this](Cube& c) { Events.push_back("picked " + Id(c)); });
    pool->OnObjectReturned().Subscribe(this, [this](Cube& c) { Events.push_back("returned " + Id(c)); });
    return pool;
  }
  static std::string Id(const Cube& c) { return std::to_string(c.GetGameObject().InstanceId()); }

  // The path is looked up afresh on each call, which matters after Clear, when new holders replace
  // the old ones. A null result means that no such holder exists.
  Engine::Transform* Holder(const std::string& path) const { return Host.GetTransform().Find(path); }
  void Seconds(float s) { Frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

  Engine::Prefab Prefab;
  Demo::Host& Host;
  std::vector<std::string> Events;
};

TEST_F(PoolTest, WarmUpLeavesInactiveInstancesInThePool) {
  auto pool = MakePool(3);
  Engine::Transform* inPool = Holder("Cube Pool/In Pool Cube");
  ASSERT_NE(inPool, nullptr);
  // The holder for picked instances exists before the first pick.
  ASSERT_NE(Holder("Cube Pool/Picked Cube"), nullptr);
  EXPECT_EQ(Holder("Cube Pool/Picked Cube")->ChildCount(), 0u);
  ASSERT_EQ(inPool->ChildCount(), 3u);
  for (Engine::Transform* child : inPool->Children()) {
    EXPECT_EQ(child->Name(), "Cube instance");
    EXPECT_FALSE(child->GetGameObject().ActiveSelf());
  }
  EXPECT_TRUE(Events.empty());
}

TEST_F(PoolTest, PicksMakeInstancesOnDemandAndReuseTheOldestReturned) {
  auto pool = MakePool(0);
  Cube& a = pool->Pick();
  Cube& b = pool->Pick();
  Cube& c = pool->Pick();
  EXPECT_NE(&a, &b);
  EXPECT_TRUE(a.GetGameObject().ActiveSelf());
  EXPECT_EQ(a.GetTransform().Parent(), Holder("Cube Pool/Picked Cube"));
  // b goes back before a, so it is handed out first. A pool working as a stack would give a first.
  pool->Return(b);
  pool->Return(a);
  EXPECT_FALSE(b.GetGameObject().ActiveSelf());
  EXPECT_EQ(b.GetTransform().Parent(), Holder("Cube Pool/In Pool Cube"));
  EXPECT_EQ(&pool->Pick(), &b);
  EXPECT_EQ(&pool->Pick(), &a);
  EXPECT_EQ(Events, (std::vector<std::string>{"picked " + Id(a), "picked " + Id(b), "picked " + Id(c),
                                              "returned " + Id(b), "returned " + Id(a), "picked " + Id(b),
                                              "picked " + Id(a)}));
}

TEST_F(PoolTest, ReturningAnInstanceAlreadyInThePoolChangesNothing) {
  auto pool = MakePool(0);
  Cube& a = pool->Pick();
  pool->Return(a);
  pool->Return(a);
  // One pick and one return: the second Return raises no event.
  EXPECT_EQ(Events.size(), 2u);
  EXPECT_EQ(&pool->Pick(), &a);
  // Had a been queued twice, this pick would hand out an instance that is already in use.
  EXPECT_NE(&pool->Pick(), &a);
}

TEST_F(PoolTest, ReturnAllGoesFromTheLastTakenToTheFirst) {
  auto pool = MakePool(0);
  Cube& a = pool->Pick();
  Cube& b = pool->Pick();
  // Drops the two pick events so that the comparison covers the returns alone.
  Events.clear();
  pool->ReturnAll();
  EXPECT_EQ(Events, (std::vector<std::string>{"returned " + Id(b), "returned " + Id(a)}));
}

TEST_F(PoolTest, DelayedReturnsUseGameTimeAndASecondOneFindsTheInstanceBack) {
  auto pool = MakePool(0);
  Cube& x = pool->Pick();
  Events.clear();
  // Both delays run side by side. After 54 frames (0.9 s) neither has ended, after 66 (1.1 s) the
  // first has returned x, and after 156 (2.6 s) the second has found x already in the pool and
  // raised no event.
  pool->ReturnDelayed(x, 1.0f);
  pool->ReturnDelayed(x, 2.0f);
  Seconds(0.9f);
  EXPECT_TRUE(Events.empty());
  Seconds(0.2f);
  EXPECT_EQ(Events, std::vector<std::string>{"returned " + Id(x)});
  Seconds(1.5f);
  EXPECT_EQ(Events.size(), 1u);
}

TEST_F(PoolTest, NothingCancelsADelayedReturn) {
  auto pool = MakePool(0);
  Cube& x = pool->Pick();
  pool->ReturnDelayed(x, 1.0f);
  // The immediate return leaves the delayed one pending. It belongs to the instance and not to one
  // particular pick, so it takes x back from its next user after 1 s.
  pool->Return(x);
  EXPECT_EQ(&pool->Pick(), &x);
  Seconds(1.1f);
  EXPECT_FALSE(x.GetGameObject().ActiveSelf());
  EXPECT_EQ(Events.back(), "returned " + Id(x));
}

TEST_F(PoolTest, ADroppedPoolLeavesItsDelayedReturnsUndone) {
  auto pool = MakePool(0);
  Cube& x = pool->Pick();
  pool->ReturnDelayed(x, 1.0f);
  Events.clear();
  // Destroying the pool ends its pending routine but leaves the picked object active in the world.
  pool.reset();
  Seconds(1.1f);
  EXPECT_TRUE(x.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(PoolTest, DelayedReturnsFollowTheTimeScale) {
  auto pool = MakePool(0);
  Cube& x = pool->Pick();
  // At half speed, 1.5 s of frames give 0.75 s of game time, short of the delay. Another 0.6 s
  // brings it to 1.05 s.
  Engine::Time::SetTimeScale(0.5f);
  pool->ReturnDelayed(x, 1.0f);
  Seconds(1.5f);
  EXPECT_TRUE(x.GetGameObject().ActiveSelf());
  Seconds(0.6f);
  EXPECT_FALSE(x.GetGameObject().ActiveSelf());
}

TEST_F(PoolTest, ClearDestroysEverythingAndTheNextPickStartsAfresh) {
  auto pool = MakePool(2);
  // A Ref can be tested after its object is destroyed, which a plain reference does not allow.
  Engine::Ref<Cube> old(pool->Pick());
  pool->Clear();
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(Host.GetTransform().ChildCount(), 0u);
  Cube& fresh = pool->Pick();
  EXPECT_TRUE(fresh.GetGameObject().ActiveSelf());
  ASSERT_NE(Holder("Cube Pool/In Pool Cube"), nullptr);
  // The pick after Clear repeats the warm-up of two instances and takes one, leaving one here.
  EXPECT_EQ(Holder("Cube Pool/In Pool Cube")->ChildCount(), 1u);
  EXPECT_EQ(Host.GetTransform().ChildCount(), 1u);
}

TEST_F(PoolTest, InitOnAnInitialisedPoolFailsWithItsTypeName) {
  auto pool = MakePool(1);
  try {
    pool->Init();
    FAIL() << "a second Init was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "ZNV::PrototypeTemplate::PoolImpl<Demo::Cube> Pool is already Init");
  }
  // The refused Init must not have added a second set of holders under the host.
  EXPECT_EQ(Host.GetTransform().ChildCount(), 1u);
}

TEST_F(PoolTest, RefusesANullParentOrAnEmptyPrefab) {
  using ZNV::Kit::BaseKit::Utils::PreconditionException;
  // Both arguments are checked even when there are no instances to warm up.
  EXPECT_THROW(PoolImpl<Cube>(Prefab, 0, nullptr), PreconditionException);
  EXPECT_THROW(PoolImpl<Cube>(Engine::Prefab(), 0, &Host), PreconditionException);
}

TEST_F(PoolTest, AForeignInstanceJoinsThePool) {
  auto pool = MakePool(0);
  Cube& stranger = Engine::GameObject::Create("Stranger").AddComponent<Cube>();
  // Return accepts a cube made outside the pool. With nothing else waiting, the next pick must
  // hand out that cube instead of making one.
  pool->Return(stranger);
  EXPECT_EQ(&pool->Pick(), &stranger);
}

}  // namespace
