/*
 * Lets bodies fall, pushes them and removes them in small scenes, then checks which contacts are
 * reported, to which objects, in what order and with what relative velocity. MakeBody and the
 * shared prefabs build the scenes, and small behaviours move, react or keep a log while Frames
 * runs the engine. ContactRecorder components collect the contacts on both sides of a pair, and
 * the tests read their Entries afterwards. The frame counts leave room for the fall or travel a
 * test needs, so a change to sizes, heights or speeds has to be weighed against them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PhysicsScenes.h"

namespace PhysicsTests {
namespace {

using namespace Engine;

// Static means a collider without any RigidBody; the other two have one and differ in its
// kinematic flag.
enum class Kind { Dynamic, Kinematic, Static };

// Moves its object down at a constant speed every frame, as a scripted (kinematic) flight does.
class Sinker final : public Behaviour {
 protected:
  // The distance is per frame, not per second: at 60 frames a second it makes 3 units a second.
  void Update() override { GetTransform().Translate({0.0f, -0.05f, 0.0f}); }
};

// The sphere has radius 0.5 and the box is 4 wide and 1 high, so a box at the origin has its top
// at 0.5 and meets the sphere when the sphere's centre is at 1. The gravity flag has no effect on
// a static object, which has no body to carry it.
GameObject& MakeBody(const std::string& name, Kind kind, const Vector3& position, bool sphere, bool gravity) {
  GameObject& object = GameObject::Create(name);
  object.GetTransform().SetPosition(position);
  if (kind != Kind::Static) {
    auto& body = object.AddComponent<RigidBody>();
    body.SetKinematic(kind == Kind::Kinematic);
    body.SetUseGravity(gravity);
  }
  if (sphere) {
    object.AddComponent<SphereCollider>(0.5f);
  } else {
    object.AddComponent<BoxCollider>(Vector3{4.0f, 1.0f, 4.0f});
  }
  object.AddComponent<ContactRecorder>();
  return object;
}

struct RuleCase {
  const char* Name;
  Kind Upper;
  Kind Lower;
  bool Reports;
  // Whether exactly one enter is expected (a body coming to rest on a still one).
  bool ExactlyOnce;
};

class ContactRuleTest : public TestSupport::EngineTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ContactRuleTest, ReportsOnlyWhenOneBodyIsDynamic) {
  const RuleCase& c = GetParam();
  // The upper sphere falls (dynamic) or is moved down through the lower box (kinematic).
  GameObject& upper = MakeBody("Upper", c.Upper, {0.0f, 2.0f, 0.0f}, true, true);
  // The move is scripted through the transform, since gravity does not pull a kinematic body.
  if (c.Upper == Kind::Kinematic) {
    upper.AddComponent<Sinker>();
  }
  // Without gravity a dynamic lower box stays where it is until the sphere reaches it.
  GameObject& lower = MakeBody("Lower", c.Lower, Vector3::Zero(), false, false);
  // A sinking sphere covers 7.5 units in this time, from 2 to -5.5. It touches the box after about
  // 20 frames and has left it well before the end, so a silent case has really passed through.
  Frames(150);

  const auto& upperEntries = upper.GetComponent<ContactRecorder>()->Entries;
  const auto& lowerEntries = lower.GetComponent<ContactRecorder>()->Entries;
  if (!c.Reports) {
    EXPECT_TRUE(upperEntries.empty());
    EXPECT_TRUE(lowerEntries.empty());
    return;
  }
  ASSERT_FALSE(upperEntries.empty());
  // Each contact is told to both sides, so the two records must be equally long.
  ASSERT_EQ(upperEntries.size(), lowerEntries.size());
  if (c.ExactlyOnce) {
    EXPECT_EQ(upperEntries.size(), 1u);
  }
  const auto& first = upperEntries.front();
  EXPECT_EQ(first.Other, "Lower");
  EXPECT_EQ(lowerEntries.front().Other, "Upper");
  EXPECT_EQ(first.Frame, lowerEntries.front().Frame);
  EXPECT_GT(first.Points, 0u);
  // Normals point from the other collider towards the receiver.
  EXPECT_GT(first.Normal.y, 0.9f);
  EXPECT_LT(lowerEntries.front().Normal.y, -0.9f);
  EXPECT_GT(first.RelativeVelocity.Magnitude(), 1.0f);
  // Each side sees the other's motion relative to its own, so the same speed comes with opposite
  // signs.
  EXPECT_FLOAT_EQ(first.RelativeVelocity.y, -lowerEntries.front().RelativeVelocity.y);
}

// A kinematic body pushing a dynamic one may touch it more than once, so that case leaves the
// number of enters open.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContactRuleTest,
    ::testing::Values(RuleCase{"DynamicOnStatic", Kind::Dynamic, Kind::Static, true, true},
                      RuleCase{"DynamicOnKinematic", Kind::Dynamic, Kind::Kinematic, true, true},
                      RuleCase{"KinematicIntoDynamic", Kind::Kinematic, Kind::Dynamic, true, false},
                      RuleCase{"KinematicThroughKinematic", Kind::Kinematic, Kind::Kinematic, false, false},
                      RuleCase{"KinematicThroughStatic", Kind::Kinematic, Kind::Static, false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

class ContactTest : public TestSupport::EngineTest {};

TEST_F(ContactTest, DisabledColliderStopsContacts) {
  MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 2.0f, 0.0f});
  // Switched off before the first frame, so the ball never takes part in a contact.
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  Frames(120);
  EXPECT_TRUE(ball.GetComponent<ContactRecorder>()->Entries.empty());
  // Without its collider the body still falls, through the terrain.
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

TEST_F(ContactTest, DisablingTheOtherColliderWhileTouchingEndsThePair) {
  GameObject& terrain = MakeTerrain();
  // The ball has radius 0.5 and the ground is at height 0, so it drops half a unit and rests
  // within the 60 frames.
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(60);
  ASSERT_EQ(ball.GetComponent<ContactRecorder>()->Entries.size(), 1u);
  terrain.GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(60);
  EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
  // Back on, with the ball already below: a slab lower down catches it, the terrain reports nothing.
  terrain.GetComponent<BoxCollider>()->SetEnabled(true);
  GameObject& floor = MakeBody("Floor", Kind::Static, {0.0f, -20.0f, 0.0f}, false, false);
  Frames(150);
  const auto& entries = ball.GetComponent<ContactRecorder>()->Entries;
  // One entry is from the first landing and one from the floor. Switching the terrain's collider
  // back on must not add a third.
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.back().Other, "Floor");
  EXPECT_EQ(floor.GetComponent<ContactRecorder>()->Entries.size(), 1u);
  EXPECT_EQ(terrain.GetComponent<ContactRecorder>()->Entries.size(), 1u);
}

TEST_F(ContactTest, PairThatSeparatesAndTouchesAgainReportsAgain) {
  MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(60);
  ASSERT_EQ(ball.GetComponent<ContactRecorder>()->Entries.size(), 1u);
  // Lifted away (the body takes up its moved transform), it falls and lands a second time.
  ball.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  Frames(120);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->Entries.size(), 2u);
}

TEST_F(ContactTest, HiddenObjectLeavesTheSimulation) {
  MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 3.0f, 0.0f});
  auto& world = PhysicsWorld::Current();
  EXPECT_EQ(world.SimulatedObjectCount(), 2u);
  ball.SetActive(false);
  // The count drops as soon as the object is inactive, with no frame run in between.
  EXPECT_EQ(world.SimulatedObjectCount(), 1u);
  Frames(30);
  // An inactive ball keeps its height; once active again it falls from there and lands once.
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 3.0f);
  ball.SetActive(true);
  Frames(120);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->Entries.size(), 1u);
}

TEST_F(ContactTest, IgnoredLayersPassThrough) {
  MakeTerrain();
  Physics::IgnoreLayerCollision(Layers::NameToLayer("Ball"), Layers::NameToLayer("Terrain"));
  // The layers are asked for in the opposite order on purpose: ignoring a pair holds both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Terrain"), Layers::NameToLayer("Ball")));
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(60);
  EXPECT_TRUE(ball.GetComponent<ContactRecorder>()->Entries.empty());
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

TEST_F(ContactTest, LayerChangeWhileTouchingTakesEffect) {
  MakeTerrain();
  // Only the layer the ball will change to is ignored, so it first comes to rest on the terrain as
  // usual.
  Physics::IgnoreLayerCollision(Layers::NameToLayer("DeadBall"), Layers::NameToLayer("Terrain"));
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(60);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  // The pair is already touching here, so the new layer has to end an existing contact and not
  // just prevent later ones.
  ball.SetLayer(Layers::NameToLayer("DeadBall"));
  Frames(60);
  EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
  Physics::IgnoreLayerCollision(Layers::NameToLayer("DeadBall"), Layers::NameToLayer("Terrain"), false);
  EXPECT_FALSE(
      Physics::GetIgnoreLayerCollision(Layers::NameToLayer("DeadBall"), Layers::NameToLayer("Terrain")));
}

TEST_F(ContactTest, ChildCollidersReportAsPartsOfTheirBody) {
  GameObject& terrain = MakeTerrain();
  GameObject& body = GameObject::Create("Body");
  body.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
  body.AddComponent<RigidBody>();
  body.AddComponent<ContactRecorder>();
  std::vector<GameObject*> feet;
  // The feet have colliders but no RigidBody of their own; they belong to the body of their
  // parent.
  for (const float side : {-1.0f, 1.0f}) {
    GameObject& foot = GameObject::Create(side < 0.0f ? "LeftFoot" : "RightFoot");
    foot.GetTransform().SetParent(&body.GetTransform(), false);
    foot.GetTransform().SetLocalPosition({side, -0.5f, 0.0f});
    foot.AddComponent<BoxCollider>(Vector3{0.4f, 0.2f, 0.4f});
    foot.AddComponent<ContactRecorder>();
    feet.push_back(&foot);
  }
  Frames(120);
  // The feet's boxes carry the body: its origin rests 0.5 + 0.1 above the ground, level.
  EXPECT_NEAR(body.GetTransform().Position().y, 0.6f, 0.05f);
  EXPECT_LT(Quaternion::Angle(body.GetTransform().Rotation(), Quaternion::Identity()), 2.0f);
  for (GameObject* foot : feet) {
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->AttachedRigidBody(), body.GetComponent<RigidBody>());
    const auto& entries = foot->GetComponent<ContactRecorder>()->Entries;
    ASSERT_EQ(entries.size(), 1u) << foot->Name();
    EXPECT_EQ(entries.front().Other, "Terrain");
  }
  // The body's object hears about both feet; the terrain learns which foot touched it.
  EXPECT_EQ(body.GetComponent<ContactRecorder>()->Entries.size(), 2u);
  const auto& terrainEntries = terrain.GetComponent<ContactRecorder>()->Entries;
  ASSERT_EQ(terrainEntries.size(), 2u);
  // The feet touch down together, and their entries come in the order the feet were created.
  EXPECT_EQ(terrainEntries[0].Other, "LeftFoot");
  EXPECT_EQ(terrainEntries[1].Other, "RightFoot");
  // The foot has no RigidBody itself, so the one reported is its parent's.
  EXPECT_TRUE(terrainEntries[0].OtherHasBody);
}

TEST_F(ContactTest, RadiusChangeAtRunTimeResizesTheBody) {
  MakeTerrain();
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(60);
  ASSERT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  // The centre is at 0.5, so the larger sphere starts 0.4 deep in the ground and has to be pushed
  // up to 0.9. The touch never ends meanwhile, which is why the count stays at one.
  ball.GetComponent<SphereCollider>()->SetRadius(0.9f);
  Frames(90);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.9f, 0.05f);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->Entries.size(), 1u);
}

// A body asleep on the ground still meets what moves into it: a scripted (kinematic) ball reports the
// contact and wakes it, whether it fell asleep after Bullet's own wait or after a shorter delay.
TEST_F(ContactTest, ASleepingBodyMeetsAndIsWokenByAKinematicBodyMovedIntoIt) {
  MakeTerrain();
  for (const float delay : {RigidBody::DefaultSleepDelay, 0.5f}) {
    SCOPED_TRACE(testing::Message() << "sleep delay " << delay);
    // The box is 1 high, so at 0.6 it starts a tenth above the ground and has only a short drop to
    // settle.
    GameObject& box = MakeBody("Box", Kind::Dynamic, {0.0f, 0.6f, 0.0f}, false, true);
    RigidBody& body = *box.GetComponent<RigidBody>();
    body.SetSleepThresholds(0.8f, 1.0f, delay);
    int frames = 0;
    // The limit of 600 frames, ten seconds, keeps a body that stays awake from hanging the test.
    while (!body.IsSleeping() && frames < 600) {
      Frames(1);
      ++frames;
    }
    ASSERT_TRUE(body.IsSleeping());
    // Settling takes a few frames; the rest is the delay (60 frames a second).
    EXPECT_LT(static_cast<float>(frames), delay * 60.0f + 60.0f);
    EXPECT_GT(static_cast<float>(frames), delay * 60.0f);
    // The ball's underside starts at 1.5 and the box's top is at 1, so it sinks for about 10
    // frames before they meet. The loop below stops at the first contact and leaves up to 60
    // frames for it.
    GameObject& ball = MakeBody("Ball", Kind::Kinematic, {0.0f, 2.0f, 0.0f}, true, false);
    ball.AddComponent<Sinker>();
    for (int i = 0; i < 60 && ball.GetComponent<ContactRecorder>()->CountWith("Box") == 0; ++i) {
      Frames(1);
    }
    ASSERT_EQ(ball.GetComponent<ContactRecorder>()->CountWith("Box"), 1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_EQ(box.GetComponent<ContactRecorder>()->CountWith("Ball"), 1);
    Destroy(ball);
    Destroy(box);
    // A frame runs after the removals so that the next delay starts with only the terrain in the
    // scene.
    Frames(1);
  }
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

using namespace Engine;

// Reacts to a contact as the game's ball does: turns dynamic, changes layer, switches its collider
// off and removes the other object.
class Reactor final : public Behaviour {
 public:
  int Calls = 0;

 protected:
  // Every change here hits something the delivery is still working with: the body's kind, its
  // layer, its collider and the other object of the pair.
  void OnCollisionEnter(const Collision& collision) override {
    ++Calls;
    GetComponent<RigidBody>()->SetKinematic(false);
    GetGameObject().SetLayer(Layers::NameToLayer("DeadBall"));
    GetComponent<SphereCollider>()->SetEnabled(false);
    Destroy(*collision.GetGameObject());
  }
};

class ContactHandlerTest : public TestSupport::EngineTest {};

TEST_F(ContactHandlerTest, HandlerMayChangeTheWorldDuringDelivery) {
  GameObject& target = GameObject::Create("Target");
  target.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  target.AddComponent<RigidBody>().SetUseGravity(false);
  target.AddComponent<SphereCollider>(0.5f);
  target.AddComponent<ContactRecorder>();
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().SetPosition({0.0f, 1.0f, -3.0f});
  ball.AddComponent<RigidBody>().SetKinematic(true);
  ball.AddComponent<SphereCollider>(0.5f);
  auto& reactor = ball.AddComponent<Reactor>();
  // The reference turns false once its object is destroyed, so the test can ask about the target
  // without touching a dead object.
  const Ref<GameObject> targetRef(target);
  // The centres start 3 apart and touch at 1, so at 0.1 a frame they meet after about 20 frames.
  // The remaining frames show that no second call follows and give the ball time to fall.
  for (int i = 0; i < 60; ++i) {
    ball.GetTransform().Translate({0.0f, 0.0f, 0.1f});
    Frames(1);
  }
  EXPECT_EQ(reactor.Calls, 1);
  EXPECT_FALSE(targetRef);
  // Dynamic now and without its collider, the ball falls.
  EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

TEST_F(ContactHandlerTest, DestroyingJoinedBodiesKeepsTheRestSimulating) {
  MakeTerrain();
  GameObject& ragdoll = Instantiate(RagdollPrefab(), {0.0f, 1.0f, 0.0f});
  Frames(20);
  // One part loses only its RigidBody and keeps its object, the other goes as a whole object. Both
  // are joined to parts that must go on simulating.
  Destroy(*ragdoll.GetTransform().Find("LeftThigh")->GetGameObject().GetComponent<RigidBody>());
  Destroy(ragdoll.GetTransform().Find("Spine")->GetGameObject());
  Frames(60);
  EXPECT_EQ(ragdoll.GetComponentsInChildren<RigidBody>().size(), 4u);
  Destroy(ragdoll);
  Frames(5);
  // What is left is the terrain, so no part of the ragdoll stays behind in the simulation.
  EXPECT_EQ(PhysicsWorld::Current().SimulatedObjectCount(), 1u);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

using namespace Engine;

// Appends what happens to its object, in order, to a shared log.
class Journal final : public Behaviour {
 public:
  // The log is held by reference and shared by all journals, so it must exist for as long as
  // frames run.
  explicit Journal(std::vector<std::string>& log) : _log(log) {}

 protected:
  void FixedUpdate() override { _log.push_back("fixed " + Name()); }
  void Update() override { _log.push_back("update " + Name()); }
  void OnCollisionEnter(const Collision& collision) override {
    _log.push_back(Name() + " <- " + collision.GetGameObject()->Name());
  }

 private:
  std::vector<std::string>& _log;
};

class ContactOrderTest : public TestSupport::EngineTest {};

TEST_F(ContactOrderTest, ContactsFollowTheFixedStepInAStableOrder) {
  std::vector<std::string> log;
  GameObject& terrain = MakeTerrain();
  terrain.AddComponent<Journal>(log);
  // B is created before A, so creation order and name order differ and the expected list can tell
  // them apart. At 4 units from each other the balls touch only the terrain.
  for (const char* name : {"B", "A"}) {
    GameObject& ball = Instantiate(BallPrefab(), {name[0] == 'A' ? 2.0f : -2.0f, 1.0f, 0.0f});
    ball.SetName(name);
    ball.AddComponent<Journal>(log);
  }
  Frames(60);
  std::vector<std::string> contacts;
  // The log's size stands for no contact found, as every real index is smaller.
  std::size_t firstContact = log.size();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].find(" <- ") != std::string::npos) {
      contacts.push_back(log[i]);
      firstContact = std::min(firstContact, i);
    }
  }
  // Both balls land in the same step; pairs go in creation order, each to both sides.
  EXPECT_EQ(contacts,
            (std::vector<std::string>{"Terrain <- B", "B <- Terrain", "Terrain <- A", "A <- Terrain"}));
  // Delivered inside the fixed step, right after the step's FixedUpdate calls and before Update.
  ASSERT_GE(firstContact, 3u);
  EXPECT_EQ(log[firstContact - 1], "fixed A");
  EXPECT_EQ(log[firstContact + 4], "update Terrain");
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

using namespace Engine;

class FastBallTest : public TestSupport::EngineTest {};

TEST_F(FastBallTest, FastBallDoesNotPassThroughAThinWall) {
  GameObject& wall = GameObject::Create("Wall");
  wall.GetTransform().SetPosition({0.0f, 1.0f, 5.0f});
  wall.AddComponent<BoxCollider>(Vector3{4.0f, 4.0f, 0.1f});
  GameObject& ball = Instantiate(BallPrefab(), {0.0f, 1.0f, 0.0f});
  ball.GetComponent<SphereCollider>()->SetRadius(0.2f);
  auto& body = *ball.GetComponent<RigidBody>();
  // Without gravity the ball flies level at height 1, straight at the middle of the wall.
  body.SetUseGravity(false);
  // 55 m/s: 1.1 units per step, over five times its radius and ten times the wall's thickness; no
  // step ends with the ball inside the wall.
  body.SetVelocity({0.0f, 0.0f, 55.0f});
  // Steps would end at 4.4 and 5.5, while a ball of radius 0.2 overlaps the wall only between 4.75
  // and 5.25. A check at the step ends alone would miss it, and the ball would fly on far beyond
  // the wall.
  Frames(30);
  EXPECT_LT(ball.GetTransform().Position().z, 5.0f);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->CountWith("Wall"), 1);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

using namespace Engine;

// Moves its object along +z at a constant speed, in Update (once a frame) or in FixedUpdate.
class Conveyor final : public Behaviour {
 public:
  Conveyor(float speed, bool inFixedUpdate) : _speed(speed), _inFixedUpdate(inFixedUpdate) {}
  void SetSpeed(float speed) { _speed = speed; }

 protected:
  void Update() override {
    if (!_inFixedUpdate) {
      Move();
    }
  }
  void FixedUpdate() override {
    if (_inFixedUpdate) {
      Move();
    }
  }

 private:
  // Both callbacks use the same expression, so inside FixedUpdate the delta has to be the fixed
  // step's length for the speed to come out the same.
  void Move() { GetTransform().Translate({0.0f, 0.0f, _speed * Time::DeltaTime()}); }
  float _speed;
  bool _inFixedUpdate;
};

struct SpeedCase {
  float Speed;
  double FrameStep;
  bool InFixedUpdate;
};

// GoogleTest finds this by its name and uses it to describe the case when a test fails.
void PrintTo(const SpeedCase& c, std::ostream* out) {
  *out << c.Speed << " units/s, " << 1.0 / c.FrameStep << " fps, moved in "
       << (c.InFixedUpdate ? "FixedUpdate" : "Update");
}

class KinematicSpeedTest : public TestSupport::EngineTest, public ::testing::WithParamInterface<SpeedCase> {
 protected:
  KinematicSpeedTest() {
    // The fixture's runtime goes first; assigning alone would build the new one while the old one
    // still existed.
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(RuntimeOptions{true, GetParam().FrameStep, 1});
  }

  GameObject& MakeMover(float startZ) {
    GameObject& mover = GameObject::Create("Mover");
    mover.GetTransform().SetPosition({0.0f, 1.0f, startZ});
    mover.AddComponent<RigidBody>().SetKinematic(true);
    mover.AddComponent<SphereCollider>(0.5f);
    mover.AddComponent<ContactRecorder>();
    mover.AddComponent<Conveyor>(GetParam().Speed, GetParam().InFixedUpdate);
    return mover;
  }
};

TEST_P(KinematicSpeedTest, ContactsReportTheSpeedTheTransformMoves) {
  const SpeedCase& c = GetParam();
  GameObject& target = GameObject::Create("Target");
  target.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  target.AddComponent<RigidBody>().SetUseGravity(false);
  target.AddComponent<SphereCollider>(0.5f);
  target.AddComponent<ContactRecorder>();
  // Half a second of travel before the two meet.
  GameObject& mover = MakeMover(-1.0f - c.Speed * 0.5f);
  const auto& entries = mover.GetComponent<ContactRecorder>()->Entries;
  for (int frame = 0; frame < 90 && entries.empty(); ++frame) {
    Frames(1);
  }
  ASSERT_FALSE(entries.empty());
  const Vector3 relative = entries.front().RelativeVelocity;
  // Frames and fixed steps do not line up. At 10 units a second and 60 frames, a step of 0.02
  // seconds sees one or two moves of 0.167, which divided by the step would give 8.3 or 16.7. The
  // tolerance of two percent rules out such readings.
  EXPECT_NEAR(relative.z, c.Speed, 0.02f * c.Speed);
  EXPECT_NEAR(relative.x, 0.0f, 0.02f * c.Speed);
  EXPECT_NEAR(relative.y, 0.0f, 0.02f * c.Speed);
  EXPECT_NEAR(target.GetComponent<ContactRecorder>()->Entries.front().RelativeVelocity.z, -c.Speed,
              0.02f * c.Speed);
}

TEST_P(KinematicSpeedTest, AStoppedBodyHasNoSpeedLeftAndResumesItsSpeed) {
  const SpeedCase& c = GetParam();
  GameObject& mover = MakeMover(0.0f);
  auto& body = *mover.GetComponent<RigidBody>();
  // From the second fixed step on, every frame reads the speed.
  Frames(10);
  // Both ends start at the expected speed and can only move outwards, so a single wrong reading in
  // the 20 frames shows up.
  float slowest = c.Speed;
  float fastest = c.Speed;
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    slowest = std::min(slowest, body.Velocity().z);
    fastest = std::max(fastest, body.Velocity().z);
  }
  EXPECT_NEAR(slowest, c.Speed, 0.02f * c.Speed);
  EXPECT_NEAR(fastest, c.Speed, 0.02f * c.Speed);
  auto& conveyor = *mover.GetComponent<Conveyor>();
  conveyor.SetSpeed(0.0f);
  Frames(4);
  // The comparison is exact: a body that stands still must not keep a remainder of its earlier
  // speed.
  EXPECT_EQ(body.Velocity(), Vector3::Zero());
  // Moving again after standing still, it is as fast as before at once.
  conveyor.SetSpeed(c.Speed);
  Frames(3);
  EXPECT_NEAR(body.Velocity().z, c.Speed, 0.02f * c.Speed);
}

// The cases mix slow and fast movers, frames shorter and longer than the fixed step, and both
// callbacks. At 30 frames a second some steps see no move in Update at all, yet the speed must not
// drop to zero.
INSTANTIATE_TEST_SUITE_P(
    Speeds, KinematicSpeedTest,
    ::testing::Values(SpeedCase{3.0f, 1.0 / 60.0, false}, SpeedCase{10.0f, 1.0 / 60.0, false},
                      SpeedCase{20.0f, 1.0 / 60.0, false}, SpeedCase{40.0f, 1.0 / 60.0, false},
                      SpeedCase{10.0f, 1.0 / 30.0, false}, SpeedCase{40.0f, 1.0 / 30.0, false},
                      SpeedCase{10.0f, 1.0 / 60.0, true}, SpeedCase{10.0f, 1.0 / 30.0, true},
                      SpeedCase{40.0f, 1.0 / 30.0, true}));

}  // namespace
}  // namespace PhysicsTests
