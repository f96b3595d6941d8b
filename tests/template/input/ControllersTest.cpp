/*
 * Checks the swerve, touch joystick and keyboard joystick controllers by playing scripted input
 * and recording what they report. A test builds a controller on a host object, subscribes to its
 * events, hands a timeline of presses, moves and keys to Play, and then runs Frames so that the
 * controller sees the input. The recorded values, often with their frame numbers, are compared
 * with a table of cases. Subscribing comes before running frames, because a press on frame 1
 * already produces output on that frame. The last tests cover what the controllers share: refusing
 * a null host and, for the two touch controllers, raising no touch events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/base_kit/utils/Precondition.h"
#include "template/input/JoystickControllerImpl.h"
#include "template/input/KeyboardJoystickControllerImpl.h"
#include "template/input/SwerveControllerImpl.h"
#include "tests/template/input/InputFixture.h"

namespace {

using Engine::Vector2;
using InputTest::Down;
using InputTest::Joined;
using InputTest::KeyDown;
using InputTest::KeyUp;
using InputTest::MoveTo;
using InputTest::Stamp;
using InputTest::Up;
using ZNV::PrototypeTemplate::ITouchController;
using ZNV::PrototypeTemplate::JoystickControllerImpl;
using ZNV::PrototypeTemplate::KeyboardJoystickControllerImpl;
using ZNV::PrototypeTemplate::SwerveControllerImpl;

// One notification: the frame it arrived on and its value. Swerve reports a single number, which
// is kept in X.
struct Sample {
  std::uint64_t Frame;
  float X;
  float Y;
};

// ---- swerve ----

struct SwerveCase {
  const char* Name;
  std::vector<std::string> Timeline;
  std::vector<Sample> Expected;  // Y unused
};

class SwerveControllerTest : public InputTest::InputFixture,
                             public ::testing::WithParamInterface<SwerveCase> {};

TEST_P(SwerveControllerTest, ReportsTheFractionOfTheWidthMovedSinceThePreviousFrame) {
  const SwerveCase& c = GetParam();
  SwerveControllerImpl swerve(&MakeHost());
  std::vector<Sample> got;
  swerve.OnSwerveInputReceived().Subscribe(this, [&got](float value) {
    got.push_back({Engine::Time::FrameCount(), value, 0.0f});
  });
  Play(c.Timeline);
  // The last scripted event is on frame 5 at the latest, so a value raised after release would
  // show up as an extra sample.
  Frames(8);
  // A mismatch stops the test here; the loop could otherwise index past the end of the expected
  // list.
  ASSERT_EQ(got.size(), c.Expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].Frame, c.Expected[i].Frame);
    EXPECT_NEAR(got[i].X, c.Expected[i].X, 1e-6f);
  }
  // NoPressNoValue records nothing, and back() on an empty vector is undefined. In the other cases
  // the property still holds the last reported value after release.
  if (!got.empty()) {
    EXPECT_FLOAT_EQ(swerve.DeltaPercentage(), got.back().X);
  }
}

// Expected values are pixels moved divided by a screen width of 1080: from 300 to 354 is 54 / 1080
// = 0.05. In ANewTouchStartsFromItsOwnPosition the 800 pixels between the two touches are not
// reported, because frame 4 starts afresh at 900. Its last move and its release share frame 5,
// which still reports the move.
INSTANTIATE_TEST_SUITE_P(
    Swerve, SwerveControllerTest,
    ::testing::Values(SwerveCase{"StillTouchReportsZeroOnEveryPass",
                                 {Down(1, 300, 500), Up(4, 300, 500)},
                                 {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}},
                      SwerveCase{"FiftyFourPixelsOfTenEightyReportFivePercent",
                                 {Down(1, 300, 500), MoveTo(2, 354, 500), Up(3, 354, 500)},
                                 {{1, 0, 0}, {2, 0.05f, 0}, {3, 0, 0}}},
                      SwerveCase{"WholeWidthInOneFrameReportsOne",
                                 {Down(1, 0, 500), MoveTo(2, 1080, 500), Up(3, 1080, 500)},
                                 {{1, 0, 0}, {2, 1.0f, 0}, {3, 0, 0}}},
                      SwerveCase{"LeftwardIsNegativeAndVerticalIsIgnored",
                                 {Down(1, 300, 500), MoveTo(2, 246, 900), Up(3, 246, 100)},
                                 {{1, 0, 0}, {2, -0.05f, 0}, {3, 0, 0}}},
                      SwerveCase{"ANewTouchStartsFromItsOwnPosition",
                                 {Down(1, 100, 500), Up(2, 100, 500), Down(4, 900, 500), MoveTo(5, 954, 500),
                                  Up(5, 954, 500)},
                                 {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {5, 0.05f, 0}}},
                      SwerveCase{"NoPressNoValue", {MoveTo(1, 100, 500), MoveTo(2, 900, 500)}, {}}),
    [](const ::testing::TestParamInfo<SwerveCase>& info) { return std::string(info.param.Name); });

// ---- touch joystick ----

struct JoystickCase {
  const char* Name;
  // The pointer goes down at (500, 500) on frame 1, visits these points on frames 2, 3, ... and is
  // released at the last one on the frame after.
  std::vector<Vector2> Path;
  // Output of each frame from 2 on.
  std::vector<Vector2> Outputs;
  // Centre and unlimited length on the last frame of the path.
  Vector2 FinalCenter;
  float FinalMagnitude;
};

class JoystickControllerTest : public InputTest::InputFixture,
                               public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(JoystickControllerTest, DirectionAndCentreFollowThePointer) {
  const JoystickCase& c = GetParam();
  // An explicit radius of 100 pixels keeps the table independent of the screen size: 50 pixels
  // from the centre is 0.5.
  JoystickControllerImpl joystick(&MakeHost(), 100.0f);
  std::vector<Sample> got;
  joystick.OnJoystickInputReceived().Subscribe(this, [&got](Vector2 value) {
    got.push_back({Engine::Time::FrameCount(), value.x, value.y});
  });
  std::vector<std::string> timeline{Down(1, 500, 500)};
  int frame = 2;
  for (const Vector2& p : c.Path) {
    timeline.push_back(MoveTo(frame++, p.x, p.y));
  }
  const Vector2 last = c.Path.back();
  Play(timeline);
  // After the loop, frame is the number of the release frame, so this stops on the last frame of
  // the path. With one point, frame is 3 and two frames run: the press and the move. The centre
  // and the unlimited length are read here, while the pointer is still down.
  Frames(static_cast<std::uint64_t>(frame - 1));
  EXPECT_EQ(joystick.CenterPosition(), c.FinalCenter);
  EXPECT_NEAR(joystick.Magnitude(), c.FinalMagnitude, 1e-5f);

  // The timeline is handed over again in full, with the release added for the frame about to run.
  // Two more frames follow it to show that nothing else is reported.
  timeline.push_back(Up(frame, last.x, last.y));
  Play(timeline);
  Frames(3);
  // The first pass reports (0, 0); the release frame's touching pass repeats the last point.
  ASSERT_EQ(got.size(), c.Outputs.size() + 2);
  EXPECT_EQ(got.front().Frame, 1u);
  EXPECT_EQ(Vector2(got.front().X, got.front().Y), Vector2::Zero());
  for (std::size_t i = 0; i < c.Outputs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i + 1].X, c.Outputs[i].x, 1e-6f);
    EXPECT_NEAR(got[i + 1].Y, c.Outputs[i].y, 1e-6f);
  }
  EXPECT_NEAR(got.back().X, c.Outputs.back().x, 1e-6f);
  EXPECT_NEAR(got.back().Y, c.Outputs.back().y, 1e-6f);
  EXPECT_EQ(got.back().Frame, static_cast<std::uint64_t>(frame)) << "no value after the release frame";
  EXPECT_EQ(joystick.JoystickPosition(), Vector2::Zero()) << "cleared at release";
  EXPECT_NEAR(joystick.Magnitude(), Vector2(got.back().X, got.back().Y).Magnitude(), 1e-5f)
      << "the release frame's length, kept after release";
}

// For {800, 900} the offset from the centre is (300, 400), which is 500 long: five radii, so the
// magnitude is 5 and the direction (0.6, 0.8). The centre is pulled along until the pointer sits
// on the rim, at (800 - 60, 900 - 80) = (740, 820). In ADraggedCentreStaysWhereItWasLeft the
// centre stays at x 700 when the pointer returns to 650, which gives -50 / 100 = -0.5.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickControllerTest,
    ::testing::Values(
        JoystickCase{"WithinTheRadiusTheCentreStays",
                     {{550, 500}, {500, 460}},
                     {{0.5f, 0}, {0, -0.4f}},
                     {500, 500},
                     0.4f},
        JoystickCase{"ExactlyOnTheRimTheCentreStays", {{600, 500}}, {{1, 0}}, {500, 500}, 1.0f},
        JoystickCase{"ThreeRadiiRightLeavesTheCentreOneRadiusLeft", {{800, 500}}, {{1, 0}}, {700, 500}, 3.0f},
        JoystickCase{"DiagonalBeyondTheRimIsNormalised", {{800, 900}}, {{0.6f, 0.8f}}, {740, 820}, 5.0f},
        JoystickCase{"ADraggedCentreStaysWhereItWasLeft",
                     {{800, 500}, {650, 500}},
                     {{1, 0}, {-0.5f, 0}},
                     {700, 500},
                     0.5f}),
    [](const ::testing::TestParamInfo<JoystickCase>& info) { return std::string(info.param.Name); });

class JoystickRadiusTest : public InputTest::InputFixture {};

TEST_F(JoystickRadiusTest, DefaultRadiusIsATenthOfTheScreenWidth) {
  for (const auto& [width, radius] : std::vector<std::pair<int, float>>{{1080, 108.0f}, {720, 72.0f}}) {
    // The height is 1280 for both widths, so a radius that differs has to come from the width: 720
    // / 10 = 72.
    Engine::Screen::SetSize(width, 1280);
    JoystickControllerImpl joystick(&MakeHost());
    EXPECT_FLOAT_EQ(joystick.Radius(), radius) << width;
  }
}

// ---- keyboard joystick ----

struct KeysCase {
  const char* Name;
  std::vector<const char*> Keys;
  // Empty: no notification.
  std::vector<Vector2> Expected;
};

class KeyboardDirectionTest : public InputTest::InputFixture,
                              public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeyboardDirectionTest, HeldArrowsGiveANormalisedDirection) {
  const KeysCase& c = GetParam();
  KeyboardJoystickControllerImpl keyboard(&MakeHost());
  std::vector<Vector2> got;
  keyboard.OnJoystickInputReceived().Subscribe(this, [&got](Vector2 value) { got.push_back(value); });
  std::vector<std::string> timeline;
  for (const char* key : c.Keys) {
    timeline.push_back(KeyDown(1, key));
  }
  Play(timeline);
  // Keys go down on frame 1 and one frame is run, so a case yields one direction at most.
  Frames(1);
  ASSERT_EQ(got.size(), c.Expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, c.Expected[i].x, 1e-4f);
    EXPECT_NEAR(got[i].y, c.Expected[i].y, 1e-4f);
  }
  // With no notification the position has to be zero, so cancelling arrows leave no direction
  // behind.
  EXPECT_EQ(keyboard.JoystickPosition(), got.empty() ? Vector2::Zero() : got.back());
}

// This is 1 / sqrt(2): two perpendicular arrows give (1, 1), which is scaled back to length 1.
constexpr float Diagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardDirectionTest,
    ::testing::Values(KeysCase{"LeftAndRightCancel", {"left", "right"}, {}},
                      KeysCase{"UpAndDownCancel", {"up", "down"}, {}},
                      KeysCase{"AllFourCancel", {"left", "right", "up", "down"}, {}},
                      KeysCase{"UpAndRightIsTheDiagonal", {"up", "right"}, {{Diagonal, Diagonal}}},
                      KeysCase{"DownAndLeftIsTheDiagonal", {"down", "left"}, {{-Diagonal, -Diagonal}}},
                      KeysCase{"Left", {"left"}, {{-1, 0}}}, KeysCase{"Down", {"down"}, {{0, -1}}},
                      KeysCase{"UpAndDownCancelLeaving", {"up", "down", "left"}, {{-1, 0}}},
                      KeysCase{"NoKey", {}, {}}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.Name); });

struct KeyOrderCase {
  const char* Name;
  std::vector<std::string> Timeline;
  // Stamps joined by spaces, each with its frame number in front: 2:-1,0 in Directions is the
  // vector (-1, 0) on frame 2.
  const char* Touches;
  const char* Directions;
};

class KeyboardOrderTest : public InputTest::InputFixture,
                          public ::testing::WithParamInterface<KeyOrderCase> {};

TEST_P(KeyboardOrderTest, TouchNotificationsComeInTheKeyboardsOwnOrder) {
  const KeyOrderCase& c = GetParam();
  KeyboardJoystickControllerImpl keyboard(&MakeHost());
  std::vector<std::string> touches;
  std::vector<std::string> directions;
  keyboard.OnTouchStart().Subscribe(this, [&touches] { touches.push_back(Stamp("start")); });
  keyboard.OnTouching().Subscribe(this, [&touches] { touches.push_back(Stamp("touching")); });
  keyboard.OnTouchEnd().Subscribe(this, [&touches] { touches.push_back(Stamp("end")); });
  keyboard.OnJoystickInputReceived().Subscribe(
      this, [&directions](Vector2 v) { directions.push_back(Stamp(fmt::format("{},{}", v.x, v.y))); });
  Play(c.Timeline);
  Frames(6);
  EXPECT_EQ(Joined(touches), c.Touches);
  EXPECT_EQ(Joined(directions), c.Directions);
}

// Touch notifications follow the keys held, not the resulting direction:
// CancellingArrowsStillStartAndEnd has them with no direction at all. In
// SwitchingArrowsKeepsOneHold left goes down on the frame that releases up, so a key is held
// throughout and start appears once. In TwoHolds no key is held on frames 2 and 3, so frame 4
// starts again.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardOrderTest,
    ::testing::Values(
        KeyOrderCase{"RightHeldThreeFrames",
                     {KeyDown(1, "right"), KeyUp(4, "right")},
                     "1:start 1:end 2:end 3:end 4:touching",
                     "1:1,0 2:1,0 3:1,0"},
        KeyOrderCase{"CancellingArrowsStillStartAndEnd",
                     {KeyDown(1, "left"), KeyDown(1, "right"), KeyUp(3, "left"), KeyUp(3, "right")},
                     "1:start 1:end 2:end 3:touching",
                     ""},
        KeyOrderCase{"SwitchingArrowsKeepsOneHold",
                     {KeyDown(1, "up"), KeyDown(2, "left"), KeyUp(2, "up"), KeyUp(3, "left")},
                     "1:start 1:end 2:end 3:touching",
                     "1:0,1 2:-1,0"},
        KeyOrderCase{"TwoHolds",
                     {KeyDown(1, "down"), KeyUp(2, "down"), KeyDown(4, "down"), KeyUp(5, "down")},
                     "1:start 1:end 2:touching 4:start 4:end 5:touching",
                     "1:0,-1 4:0,-1"}),
    [](const ::testing::TestParamInfo<KeyOrderCase>& info) { return std::string(info.param.Name); });

// ---- all controllers ----

class ControllerHostTest : public InputTest::InputFixture {};

TEST_F(ControllerHostTest, ANullHostIsRefusedBeforeAnythingStarts) {
  const std::vector<std::pair<const char*, std::function<void()>>> constructors{
      {"swerve", [] { SwerveControllerImpl c(nullptr); }},
      {"joystick", [] { JoystickControllerImpl c(nullptr); }},
      {"joystick with radius", [] { JoystickControllerImpl c(nullptr, 50.0f); }},
      {"keyboard joystick", [] { KeyboardJoystickControllerImpl c(nullptr); }},
  };
  for (const auto& [name, construct] : constructors) {
    SCOPED_TRACE(name);
    try {
      construct();
      // Reached only when a constructor accepts null; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const ZNV::Kit::BaseKit::Utils::PreconditionException& e) {
      EXPECT_STREQ(e.what(), "Object is null");
    }
    // A routine left behind by a constructor that threw would go on running for an object that
    // never came to exist.
    EXPECT_EQ(Runtime->Routines().Count(), 0u);
  }
}

TEST_F(ControllerHostTest, TouchControllersRaiseNoTouchNotifications) {
  InputTest::Host& host = MakeHost();
  SwerveControllerImpl swerve(&host);
  JoystickControllerImpl joystick(&host, 100.0f);
  int raised = 0;
  // Both controllers offer the touch events through the shared interface, yet a press, a move and
  // a release have to leave the counter at 0. Their output goes through their own swerve and
  // joystick events.
  for (ITouchController* controller : std::vector<ITouchController*>{&swerve, &joystick}) {
    controller->OnTouchStart().Subscribe(controller, [&raised] { ++raised; });
    controller->OnTouching().Subscribe(controller, [&raised] { ++raised; });
    controller->OnTouchEnd().Subscribe(controller, [&raised] { ++raised; });
  }
  Play({Down(1, 100, 100), MoveTo(2, 300, 100), Up(3, 300, 100)});
  Frames(4);
  EXPECT_EQ(raised, 0);
}

}  // namespace
