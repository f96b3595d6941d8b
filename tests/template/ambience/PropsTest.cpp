// Scene props: the mover along its waypoints, the rotator, and the extension helpers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/render/LineRenderer.h"
#include "template/ambience/props/ExtensionUtils.h"
#include "template/ambience/props/PropsMover.h"
#include "template/ambience/props/PropsRotator.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Vector3;

// Fixture for the mover tests: it builds a prop, a container of waypoints and a mover, and the
// tests then step whole frames and read back positions and indices. Sixty frames make one second
// here, so a prop at speed 5 covers 5/60, about 0.083 units, in a frame.
class PropsMoverTest : public TestSupport::EngineTest {
 protected:
  // A prop, a path container with waypoints at `points`, and a mover added from code.
  PropsMover& MakeMover(const std::vector<Vector3>& points, bool looping) {
    Engine::GameObject& prop = Engine::GameObject::Create("Prop");
    // The start at x = -7 lies away from the waypoints used in these tests, so a prop that was
    // never moved can be told from one placed on waypoint 0.
    prop.GetTransform().SetPosition({-7.0f, 0.0f, 0.0f});
    Path = &Engine::GameObject::Create("Path");
    for (const Vector3& p : points) {
      Engine::GameObject& waypoint = Engine::GameObject::Create("WayPoint");
      // Parenting comes before the local position is set, so the point is relative to the
      // container. Creation order is also child order, which the mover's indices and GetChild
      // follow.
      waypoint.GetTransform().SetParent(&Path->GetTransform(), false);
      waypoint.GetTransform().SetLocalPosition(p);
    }
    Prop = &prop.GetTransform();
    // The mover gets an object of its own, apart from prop and container, so line renderers found
    // below it later are its own drawing. Create and SetLooping both run before the first frame,
    // because that frame already puts the prop on waypoint 0 and picks the next index.
    PropsMover& mover = Engine::GameObject::Create("Mover").AddComponent<PropsMover>();
    mover.Create(*Prop, Path->GetTransform());
    mover.SetLooping(looping);
    return mover;
  }

  // The waypoint index approached after each of `frames` frames.
  std::vector<int> Indices(const PropsMover& mover, int frames) {
    std::vector<int> indices;
    for (int i = 0; i < frames; ++i) {
      // The index is read after the frame has run, so the first entry is already the choice made
      // on leaving waypoint 0, not the initial index.
      Frames(1);
      indices.push_back(mover.PlatformIndex());
    }
    return indices;
  }

  // Both pointers are non-owning, null until MakeMover runs, and refer to the objects of its
  // latest call. A test that calls it again loses its handle on the earlier prop and path.
  Engine::Transform* Prop = nullptr;
  Engine::GameObject* Path = nullptr;
};

// Ten steps of 5/60 cover 0.833 and leave 0.167, still more than ReachDistance. The eleventh
// leaves 0.083, which counts as reached, so arrival does not need an exact hit. A change to the
// speed, the frame length or ReachDistance can shift this frame count.
TEST_F(PropsMoverTest, AtSpeedFiveAPropOneUnitAwayArrivesOnTheEleventhFrame) {
  PropsMover& mover = MakeMover({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, true);
  // The first frame starts the mover on waypoint 0, which it has reached: it heads for waypoint 1.
  Frames(1);
  EXPECT_EQ(Prop->Position(), Vector3(0.0f, 0.0f, 0.0f));
  ASSERT_EQ(mover.PlatformIndex(), 1);
  Frames(10);
  EXPECT_EQ(mover.PlatformIndex(), 1) << "arrived before the 11th frame";
  EXPECT_GT(Vector3::Distance(Prop->Position(), {1.0f, 0.0f, 0.0f}), PropsMover::ReachDistance);
  Frames(1);
  EXPECT_LE(Vector3::Distance(Prop->Position(), {1.0f, 0.0f, 0.0f}), PropsMover::ReachDistance);
  // With two waypoints this holds for a path that does not loop as well, since turning back from 1
  // also gives 0. The three-point cases of the next test are what separate the two modes.
  EXPECT_EQ(mover.PlatformIndex(), 0) << "a looping path goes back to its first waypoint";
  const float before = Prop->Position().x;
  Frames(1);
  EXPECT_LT(Prop->Position().x, before);
}

// Looping wraps from the last index to 0, while the other mode reverses at both ends without
// repeating the end point: 0, 1, 2, 1, 0. The longest leg is the wrap from C back to A, 0.1 units;
// one step of 0.083 leaves 0.017, so that leg also takes a single frame.
TEST_F(PropsMoverTest, PathsVisitTheirWaypointsInOrder) {
  struct Case {
    const char* Name;
    std::vector<Vector3> Points;
    bool Looping;
    std::vector<int> Visits;
  };
  // Waypoints 0.05 apart are reached every frame, so the index changes once a frame.
  const Case cases[] = {
      {"looping A B C", {{0, 0, 0}, {0.05f, 0, 0}, {0.1f, 0, 0}}, true, {1, 2, 0, 1, 2, 0, 1}},
      {"back and forth A B C", {{0, 0, 0}, {0.05f, 0, 0}, {0.1f, 0, 0}}, false, {1, 2, 1, 0, 1, 2, 1}},
      {"two waypoints shuttle", {{0, 0, 0}, {0.05f, 0, 0}}, false, {1, 0, 1, 0, 1}},
      {"one waypoint holds, looping", {{2, 0, 0}}, true, {0, 0, 0}},
      {"one waypoint holds, not looping", {{2, 0, 0}}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Each case builds a new set of objects and nothing here removes the earlier ones, so the
    // checks must go through this mover and the current Prop.
    PropsMover& mover = MakeMover(c.Points, c.Looping);
    EXPECT_EQ(Indices(mover, static_cast<int>(c.Visits.size())), c.Visits) << c.Name;
    // A single waypoint still draws the prop to it, from x = -7 to x = 2, and the index then stays
    // at 0.
    if (c.Points.size() == 1) {
      EXPECT_EQ(Prop->Position(), c.Points[0]) << c.Name;
    }
  }
}

// An empty container is valid input: the prop keeps its place and the count is zero. The second
// half shows that the mover follows the waypoints' current transforms, not positions stored at the
// start.
TEST_F(PropsMoverTest, WithoutWaypointsThePropStaysAndAMovedWaypointBendsThePath) {
  PropsMover& empty = MakeMover({}, true);
  Frames(5);
  EXPECT_EQ(Prop->Position(), Vector3(-7.0f, 0.0f, 0.0f));
  EXPECT_EQ(empty.WayPointCount(), 0u);

  MakeMover({{0, 0, 0}, {10, 0, 0}}, true);
  // The first frame places the prop on waypoint 0 and the second moves it about 0.083 along x,
  // giving a small positive x to compare with.
  Frames(2);
  const float towardsOldPlace = Prop->Position().x;
  ASSERT_GT(towardsOldPlace, 0.0f);
  // The target jumps from (10, 0, 0) to (0, 0, 10) while the prop is under way. From x = 0.083 the
  // new direction points back in x and forward in z, so the next frame must lower x and raise z.
  Path->GetTransform().GetChild(1).SetPosition({0.0f, 0.0f, 10.0f});
  Frames(1);
  EXPECT_LT(Prop->Position().x, towardsOldPlace);
  EXPECT_GT(Prop->Position().z, 0.0f);
}

// Drawing needs both conditions, a development build and the Always setting; each of the other
// cases breaks one of them and expects no line renderers at all.
TEST_F(PropsMoverTest, ThePathIsDrawnInDevelopmentBuildsOnlyWhenAlwaysShown) {
  struct Case {
    const char* Name;
    const char* Development;
    GizmosDisplay Display;
    bool Drawn;
  };
  const Case cases[] = {
      {"development, always", "ON", GizmosDisplay::Always, true},
      {"development, selected", "ON", GizmosDisplay::Selected, false},
      {"development, never", "ON", GizmosDisplay::Never, false},
      {"release, always", "OFF", GizmosDisplay::Always, false},
  };
  for (const Case& c : cases) {
    // The build setting is overridden before the mover exists and before its first frame, so the
    // whole life of this mover falls under the case's setting.
    ASSERT_TRUE(Engine::BuildSettings::Override("DevelopmentBuild", c.Development));
    PropsMover& mover = MakeMover({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false);
    mover.SetGizmos(c.Display, Engine::Color::Blue());
    Frames(1);
    const auto lines = mover.GetGameObject().GetComponentsInChildren<Engine::LineRenderer>();
    if (!c.Drawn) {
      EXPECT_TRUE(lines.empty()) << c.Name;
      continue;
    }
    // The path through the three points (open: the mover does not loop) and a ring at each.
    ASSERT_EQ(lines.size(), 4u) << c.Name;
    EXPECT_EQ(lines[0]->Positions(), (std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}})) << c.Name;
    EXPECT_FALSE(lines[0]->Loop);
    EXPECT_EQ(lines[0]->StartColor, Engine::Color::Blue());
    // Index 3 is the ring of the third waypoint, as the path line comes first and the rings follow
    // in waypoint order. A point on the ring lies one radius from its centre.
    EXPECT_NEAR(Vector3::Distance(lines[3]->GetPosition(0), {4, 0, 4}), PropsMover::GizmoSphereRadius, 1e-5f);
  }
}

// Here the container is also the mover's object, so waypoints and drawing share one parent. If the
// drawing counted as waypoints, the path would gain points, and the line and ring counts would no
// longer be 1 and 2.
TEST_F(PropsMoverTest, APathDrawnFromItsOwnContainerDrawsOnlyItsWaypoints) {
  ASSERT_TRUE(Engine::BuildSettings::Override("DevelopmentBuild", "ON"));
  Engine::GameObject& path = Engine::GameObject::Create("Path");
  for (const Vector3& p : {Vector3(0, 0, 0), Vector3(4, 0, 0)}) {
    Engine::GameObject& waypoint = Engine::GameObject::Create("WayPoint");
    waypoint.GetTransform().SetParent(&path.GetTransform(), false);
    waypoint.GetTransform().SetLocalPosition(p);
  }
  Engine::GameObject& prop = Engine::GameObject::Create("Prop");
  // The mover on the container itself: its drawing must not become points of the path it draws.
  PropsMover& mover = path.AddComponent<PropsMover>();
  // SetGizmos is not called, so this test also relies on the mover's default display being one
  // that draws.
  mover.Create(prop.GetTransform(), path.GetTransform());
  // Many frames are run so that a path picking up its own drawing after the first frame would show
  // as well.
  Frames(30);
  const auto lines = path.GetComponentsInChildren<Engine::LineRenderer>();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->Positions(), (std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}}));
  EXPECT_EQ(mover.WayPointCount(), 2u);
}

// The starting tilt of 90 degrees about x makes the two kinds of turn differ. Turning about the
// object's own y takes forward to (1, 0, 0); turning about the world's y would leave it at (0, -1,
// 0).
TEST_F(PropsMoverTest, TheRotatorTurnsAboutItsOwnAxesByItsRate) {
  Engine::GameObject& object = Engine::GameObject::Create("Spinner");
  object.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  object.AddComponent<ZNV::PrototypeTemplate::PropsRotator>(Vector3(0.0f, 90.0f, 0.0f));
  Frames(60);
  // A second of 90 degrees per second about its own y: a quarter turn after the first rotation, not about
  // the world's y.
  const Engine::Quaternion expected =
      Engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}) * Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f});
  const Vector3 forward = object.GetTransform().Rotation() * Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 expectedForward = expected * Vector3(0.0f, 0.0f, 1.0f);
  // The tolerance allows for rounding gathered over sixty small rotations.
  EXPECT_NEAR(Vector3::Distance(forward, expectedForward), 0.0f, 1e-3f);
}

// The flags matter only when the value equals an end. When both ends are equal, as in 1..1, the
// value passes with both flags set and fails as soon as the upper end is excluded.
TEST(ExtensionUtilsTest, IsBetweenHonoursEachInclusiveEnd) {
  struct Case {
    float Value, Min, Max;
    bool IncludeMin, IncludeMax, Expected;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 2.0f, false, true, false}, {2.0f, 1.0f, 2.0f, false, true, true},
      {0.5f, 1.0f, 2.0f, true, true, false},  {1.0f, 1.0f, 2.0f, true, false, true},
      {2.0f, 1.0f, 2.0f, true, false, false}, {1.5f, 1.0f, 2.0f, false, false, true},
      {2.5f, 1.0f, 2.0f, true, true, false},  {1.0f, 1.0f, 1.0f, true, true, true},
      {1.0f, 1.0f, 1.0f, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensionUtils::IsBetween(c.Value, c.Min, c.Max, c.IncludeMin, c.IncludeMax), c.Expected)
        << c.Value << " in " << c.Min << ".." << c.Max << " incl " << c.IncludeMin << c.IncludeMax;
    // Doubling turns the halves into whole numbers, so 1.5 in 1..2 becomes 3 in 2..4. The same
    // table then holds for integer arguments without rounding changing an answer.
    const auto i = [](float v) { return static_cast<std::int32_t>(v * 2.0f); };
    EXPECT_EQ(ExtensionUtils::IsBetween(i(c.Value), i(c.Min), i(c.Max), c.IncludeMin, c.IncludeMax),
              c.Expected)
        << "as integers (doubled) " << c.Value;
  }
}

// Three different non-zero components make a misplaced one visible. XOY is the odd one: it puts
// the second component in third place, giving (1, 0, 2), while the others keep components where
// they were and zero the rest.
TEST(ExtensionUtilsTest, VectorAndColourHelpers) {
  const Vector3 v{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(ExtensionUtils::XOY(v), Vector3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(ExtensionUtils::XOO(v), Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(ExtensionUtils::XYO(v), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(ExtensionUtils::XOZ(v), Vector3(1.0f, 0.0f, 3.0f));
  EXPECT_EQ(ExtensionUtils::OYO(v), Vector3(0.0f, 2.0f, 0.0f));
  EXPECT_EQ(ExtensionUtils::OYZ(v), Vector3(0.0f, 2.0f, 3.0f));
  EXPECT_EQ(ExtensionUtils::OOZ(v), Vector3(0.0f, 0.0f, 3.0f));
  EXPECT_EQ(ExtensionUtils::ToAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f), Engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(ExtensionUtilsTest, CopySharesElementsInANewListAndPathLengthsSumTheSegments) {
  const auto a = std::make_shared<int>(1);
  const auto b = std::make_shared<int>(2);
  const std::vector<std::shared_ptr<int>> source{a, b};
  std::vector<std::shared_ptr<int>> copy = ExtensionUtils::Copy(source);
  // Shrinking the copy must leave the source at two entries, while the remaining pointer still
  // refers to the same object.
  copy.pop_back();
  EXPECT_EQ(source.size(), 2u);
  EXPECT_EQ(copy.front().get(), a.get());

  EXPECT_EQ(ExtensionUtils::GetPathLength({}), 0.0f);
  EXPECT_EQ(ExtensionUtils::GetPathLength({{1, 1, 1}}), 0.0f);
  // The segments measure 5 and 2. The path is open: the way back from the last point to the first
  // is not added. Fewer than two points have no segment and give 0.
  EXPECT_FLOAT_EQ(ExtensionUtils::GetPathLength({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7.0f);
  EXPECT_EQ(ExtensionUtils::RemoveWhitespace("sums ssa"), "um a");
}

}  // namespace
