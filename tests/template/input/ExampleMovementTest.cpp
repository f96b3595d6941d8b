/*
 * Drives two movement scripts with scripted pointer input and checks where the object carrying
 * them ends up. A typical test creates an object, attaches the script, hands a timeline to Play
 * and then runs frames; the timeline takes effect only through the frames run after it. The
 * parameterized swerve cases skip the timeline and call Move directly, so they check the
 * arithmetic apart from the input path. The last test follows log lines that are tied to the life
 * of an owner object instead of a position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "template/input/ExampleJoystickMovementScript.h"
#include "template/input/ExampleSwerveMovementScript.h"
#include "template/input/KeyboardJoystickControllerImpl.h"
#include "template/input/TouchLogLines.h"
#include "tests/template/input/InputFixture.h"

namespace {

using Engine::Vector3;
using InputTest::Down;
using InputTest::KeyDown;
using InputTest::KeyUp;
using InputTest::MoveTo;
using InputTest::Up;
using ZNV::PrototypeTemplate::ExampleJoystickMovementScript;
using ZNV::PrototypeTemplate::ExampleJoystickMovementSettings;
using ZNV::PrototypeTemplate::ExampleSwerveMovementScript;
using ZNV::PrototypeTemplate::ExampleSwerveMovementSettings;
using ZNV::PrototypeTemplate::KeyboardJoystickControllerImpl;
using ZNV::PrototypeTemplate::SubscribeTouchLogLines;

// The tolerance is needed because positions are sums of float steps of 1/60, and a turn by 90 or
// 180 degrees leaves tiny remainders in components that should be zero.
void ExpectNear(const Vector3& got, const Vector3& expected) {
  EXPECT_NEAR(got.x, expected.x, 1e-5f);
  EXPECT_NEAR(got.y, expected.y, 1e-5f);
  EXPECT_NEAR(got.z, expected.z, 1e-5f);
}

class ExampleMovementTest : public InputTest::InputFixture {
 protected:
  static Engine::GameObject& MakeObject(const Vector3& position, float yaw) {
    Engine::GameObject& object = Engine::GameObject::Create("Mover");
    object.GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Euler({0, yaw, 0}));
    return object;
  }
};

TEST_F(ExampleMovementTest, ASwerveOfFiftyFourPixelsMovesTheDefaultObjectByFourTenths) {
  Engine::GameObject& object = MakeObject({0, 1, 0}, 0);
  object.AddComponent<ExampleSwerveMovementScript>();
  // 54 of 1080 pixels is 0.05 of the screen width, and 0.05 of a full-width swerve of 8 units is
  // 0.4. The release is at the same x as the move, so it adds nothing.
  Play({Down(1, 300, 500), MoveTo(2, 354, 500), Up(3, 354, 500)});
  Frames(4);
  ExpectNear(object.GetTransform().Position(), {0.4f, 1, 0});
}

struct SwerveMoveCase {
  const char* Name;
  ExampleSwerveMovementSettings Settings;
  float StartX;
  float Yaw;
  // A fraction of the screen width, neither pixels nor world units.
  float Delta;
  Vector3 Expected;
};

class SwerveMoveTest : public ExampleMovementTest, public ::testing::WithParamInterface<SwerveMoveCase> {};

// A start at 1.9 plus 0.0625 × 8 would reach 2.4 and stops at 2. With the settings {1, -1, 1} a
// full-width swerve is 2 units: 0.25 gives 0.5, while 0.75 would give 1.5 and stops at 1. The z of
// 5 has to come through unchanged.
TEST_P(SwerveMoveTest, MovesAlongItsOwnXWithinTheRange) {
  const SwerveMoveCase& c = GetParam();
  Engine::GameObject& object = MakeObject({c.StartX, 0, 5}, c.Yaw);
  object.AddComponent<ExampleSwerveMovementScript>(c.Settings).Move(c.Delta);
  ExpectNear(object.GetTransform().Position(), c.Expected);
}

// With the defaults a full-width swerve is 8 units, so 0.0625 is half a unit.
INSTANTIATE_TEST_SUITE_P(
    Swerve, SwerveMoveTest,
    ::testing::Values(SwerveMoveCase{"InsideTheRange", {}, 0.0f, 0, 0.05f, {0.4f, 0, 5}},
                      SwerveMoveCase{"StopsAtMaxX", {}, 1.9f, 0, 0.0625f, {2.0f, 0, 5}},
                      SwerveMoveCase{"StopsAtMinX", {}, -1.9f, 0, -0.0625f, {-2.0f, 0, 5}},
                      SwerveMoveCase{
                          "TurnedAroundARightSwerveGoesToWorldLeft", {}, 0.0f, 180, 0.05f, {-0.4f, 0, 5}},
                      SwerveMoveCase{"SceneSettingsApply", {1.0f, -1.0f, 1.0f}, 0.0f, 0, 0.25f, {0.5f, 0, 5}},
                      SwerveMoveCase{"SceneRangeClamps", {1.0f, -1.0f, 1.0f}, 0.0f, 0, 0.75f, {1.0f, 0, 5}}),
    [](const ::testing::TestParamInfo<SwerveMoveCase>& info) { return std::string(info.param.Name); });

struct JoystickMoveCase {
  const char* Name;
  ExampleJoystickMovementSettings Settings;
  float Yaw;
  // Where the pointer is dragged from the screen's centre; the drag goes beyond the radius.
  float DragX;
  // Positive values drag up the screen, since pointer y grows upwards here: a drag of 400 is
  // expected to give a positive z.
  float DragY;
  Vector3 Expected;
};

class JoystickMoveTest : public ExampleMovementTest,
                         public ::testing::WithParamInterface<JoystickMoveCase> {};

TEST_P(JoystickMoveTest, WalksOnItsOwnPlaneAtSpeedTimesFrameTime) {
  const JoystickMoveCase& c = GetParam();
  Engine::GameObject& object = MakeObject({0, 0, 0}, c.Yaw);
  object.AddComponent<ExampleJoystickMovementScript>(c.Settings);
  // Full deflection on frames 2 and 3 (the release frame); frame 1 reports (0, 0).
  Play({Down(1, 540, 960), MoveTo(2, 540 + c.DragX, 960 + c.DragY), Up(3, 540 + c.DragX, 960 + c.DragY)});
  // Frame 4 comes after the release and must add nothing; a third moving frame would give 0.15
  // instead of 0.1 at the default speed of 3.
  Frames(4);
  ExpectNear(object.GetTransform().Position(), c.Expected);
}

constexpr float TwoFrames = 2.0f / 60.0f;

// At a yaw of 90 the object's own x axis points along world -z, so a drag to the right ends at z =
// -0.1. Each drag of 400 pixels is far beyond the radius of 108, so the deflection is capped at 1
// and only speed and time decide the distance.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickMoveTest,
    ::testing::Values(JoystickMoveCase{"RightIsOwnX", {}, 0, 400, 0, {3 * TwoFrames, 0, 0}},
                      JoystickMoveCase{"UpIsForwardNotHeight", {}, 0, 0, 400, {0, 0, 3 * TwoFrames}},
                      JoystickMoveCase{
                          "TurnedAQuarterRightIsWorldBack", {}, 90, 400, 0, {0, 0, -3 * TwoFrames}},
                      JoystickMoveCase{"SceneSpeedApplies", {6.0f}, 0, -400, 0, {-6 * TwoFrames, 0, 0}}),
    [](const ::testing::TestParamInfo<JoystickMoveCase>& info) { return std::string(info.param.Name); });

TEST_F(ExampleMovementTest, JoystickRadiusIsATenthOfTheScreenWidth) {
  Engine::GameObject& object = MakeObject({0, 0, 0}, 0);
  object.AddComponent<ExampleJoystickMovementScript>();
  // Half the radius of 108 pixels: half speed for one frame.
  Play({Down(1, 540, 960), MoveTo(2, 594, 960)});
  // The pointer is never released, so the number of frames matters: only frame 2 has a deflection,
  // and 54 / 108 × 3 / 60 gives 0.025.
  Frames(2);
  ExpectNear(object.GetTransform().Position(), {0.5f * 3 / 60.0f, 0, 0});
}

TEST_F(ExampleMovementTest, TouchLogLinesFollowTheNotificationsForTheOwnersLife) {
  Engine::GameObject& owner = MakeObject({0, 0, 0}, 0);
  // The controller gets a host of its own, so destroying the owner later does not take the
  // controller's host away.
  KeyboardJoystickControllerImpl keyboard(&MakeHost());
  SubscribeTouchLogLines(keyboard, owner);
  Play({KeyDown(1, "right"), KeyUp(3, "right"), KeyDown(7, "left"), KeyUp(8, "left")});
  Frames(4);
  EXPECT_EQ(Log.Lines(Engine::LogType::Plain),
            (std::vector<std::string>{"Touch Start", "Touch End", "Touch End", "Touching"}));
  // The left key goes down and up in frames 7 and 8, inside the five frames run after this. There
  // is still input to report, so an unchanged count of 4 shows that the subscriptions ended with
  // the owner.
  Engine::Destroy(owner);
  Frames(5);
  EXPECT_EQ(Log.Count(Engine::LogType::Plain), 4u) << "nothing once the owner is gone";
}

}  // namespace
