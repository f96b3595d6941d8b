/*
 * Checks a touch controller's handler calls and the per-frame input flags beneath it against
 * scripted pointer and finger timelines. RecordingController stamps each handler call with its
 * frame number into a vector owned by the test, so comparing the joined text checks both the frame
 * and the order of calls. The flag tests skip the controller and ask InputWrapper through static
 * calls about the frame that ran last. Whether a press counts as being over the UI depends on a
 * button panel and an event system, which tests create separately to see the effect of each.
 */
#include "template/input/TouchControllerImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/base_kit/utils/Precondition.h"
#include "template/input/InputWrapper.h"
#include "tests/template/input/InputFixture.h"

namespace {

using InputTest::Down;
using InputTest::Finger;
using InputTest::Joined;
using InputTest::MoveTo;
using InputTest::Up;
using ZNV::PrototypeTemplate::InputWrapper;
using ZNV::PrototypeTemplate::TouchControllerImpl;

// Notes every handler call as "frame:handler".
class RecordingController final : public TouchControllerImpl {
 public:
  // StartOn is called here and not left to a base constructor because the first pass runs at once
  // and calls the virtual handlers. During a base constructor those calls would not reach the
  // overrides below. The trace reference is bound before the body runs, so the handlers can
  // already write to it.
  RecordingController(Engine::Behaviour* host, std::vector<std::string>& trace) : _trace(trace) {
    StartOn(host);
  }

 protected:
  void DoOnTouchStart() override { _trace.push_back(InputTest::Stamp("start")); }
  void DoOnTouching() override { _trace.push_back(InputTest::Stamp("touching")); }
  void DoOnTouchEnd() override { _trace.push_back(InputTest::Stamp("end")); }

 private:
  // Not owned: the vector has to outlive the controller, so the tests declare it first.
  std::vector<std::string>& _trace;
};

struct PointerCase {
  const char* Name;
  // Without an event system nothing counts as over the UI, even with the button in place.
  bool WithEventSystem;
  std::vector<std::string> Timeline;
  // Frames to run in total. The count goes past the last timeline entry, so a handler called too
  // late would show up in the trace.
  int Frames;
  const char* Expected;
};

class TouchControllerTest : public InputTest::InputFixture,
                            public ::testing::WithParamInterface<PointerCase> {};

// A point outside the panel's 440..640 by 860..1060 area, so a press here is off the UI.
constexpr float X = 100.0f;
constexpr float Y = 100.0f;
constexpr float UiX = InputTest::OnUiX;
constexpr float UiY = InputTest::OnUiY;

TEST_P(TouchControllerTest, HandlersFollowThePointer) {
  const PointerCase& c = GetParam();
  // The panel is built in every case, so the case without an event system shows that a button
  // alone does not hold back a press.
  MakeButtonPanel();
  if (c.WithEventSystem) {
    MakeEventSystem();
  }
  std::vector<std::string> trace;
  // The controller exists before the timeline is set, so its first pass finds no input and leaves
  // the trace empty.
  RecordingController controller(&MakeHost(), trace);
  Play(c.Timeline);
  Frames(static_cast<std::uint64_t>(c.Frames));
  EXPECT_EQ(Joined(trace), c.Expected);
}

// The expected traces show that the controller remembers a started touch instead of repeating the
// raw flags. A click within one frame still gets a touching call between start and end, although
// the Touching flag is false in that frame. A cancelled finger brings no end, so touching goes on
// in frame 3 with nothing pressed, and frame 4 starts anew. Only the place of the press decides
// whether a gesture counts: one begun on the button stays silent after leaving it, and one begun
// outside still ends over the button.
INSTANTIATE_TEST_SUITE_P(
    Pointer, TouchControllerTest,
    ::testing::Values(
        PointerCase{"ClickWithinOneFrame", true, {Down(1, X, Y), Up(1, X, Y)}, 3, "1:start 1:touching 1:end"},
        PointerCase{"FingerHeldTenFrames",
                    true,
                    {Finger(1, "began", X, Y), Finger(10, "ended", X, Y)},
                    12,
                    "1:start 1:touching 2:touching 3:touching 4:touching 5:touching 6:touching 7:touching "
                    "8:touching 9:touching 10:touching 10:end"},
        // The engine keeps a one-frame tap's Began for its frame and ends it on the next.
        PointerCase{"FingerTapWithinOneFrame",
                    true,
                    {Finger(1, "began", X, Y), Finger(1, "ended", X, Y)},
                    3,
                    "1:start 1:touching 2:touching 2:end"},
        PointerCase{"PressOnButtonDraggedOffStartsNothing",
                    true,
                    {Down(1, UiX, UiY), MoveTo(2, X, Y), Up(3, X, Y), Down(5, X, Y), Up(6, X, Y)},
                    7,
                    "5:start 5:touching 6:touching 6:end"},
        PointerCase{"FingerOnButtonDraggedOffStartsNothing",
                    true,
                    {Finger(1, "began", UiX, UiY), Finger(2, "moved", X, Y), Finger(3, "ended", X, Y)},
                    4,
                    ""},
        PointerCase{"PressOffUiEndsWhenReleasedOverUi",
                    true,
                    {Down(1, X, Y), MoveTo(2, UiX, UiY), Up(3, UiX, UiY)},
                    4,
                    "1:start 1:touching 2:touching 3:touching 3:end"},
        PointerCase{"WithoutEventSystemAPressOnTheButtonCounts",
                    false,
                    {Down(1, UiX, UiY), Up(2, UiX, UiY)},
                    3,
                    "1:start 1:touching 2:touching 2:end"},
        PointerCase{"CancelledTouchKeepsTouchingUntilALaterRelease",
                    true,
                    {Finger(1, "began", X, Y), Finger(2, "canceled", X, Y), Down(4, X, Y), Up(4, X, Y)},
                    5,
                    "1:start 1:touching 2:touching 3:touching 4:start 4:touching 4:end"},
        PointerCase{"OnlyTheFirstTouchCounts",
                    true,
                    {Finger(1, "began", X, Y, 0), Finger(2, "began", UiX, UiY, 1),
                     Finger(3, "ended", UiX, UiY, 1), Finger(4, "ended", X, Y, 0)},
                    5,
                    "1:start 1:touching 2:touching 3:touching 4:touching 4:end"}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.Name); });

class TouchControllerLifeTest : public InputTest::InputFixture {};

TEST_F(TouchControllerLifeTest, FirstPassRunsAtOnceThenOncePerFrameAfterUpdate) {
  std::vector<std::string> trace;
  // Mouse state of the current frame: a click is down and up in frame 1.
  Play({Down(1, X, Y), Up(1, X, Y)});
  // Frame 1 runs before the controller exists, so the click is still the current input when the
  // constructor makes its first pass.
  Frames(1);
  RecordingController controller(&MakeHost(), trace);
  EXPECT_EQ(Joined(trace), "1:start 1:touching 1:end") << "first pass at construction";
  Frames(1);
  EXPECT_EQ(Joined(trace), "1:start 1:touching 1:end") << "the frame it was made in is not passed again";
}

TEST_F(TouchControllerLifeTest, StepEndsWhenTheControllerGoesAndTheHostLivesOn) {
  std::vector<std::string> trace;
  InputTest::Host& host = MakeHost();
  // Held by pointer so that the test can end the controller's life while the host stays alive.
  auto controller = std::make_unique<RecordingController>(&host, trace);
  // The press is due in frame 2, after the controller is gone. A step that had survived would
  // therefore leave calls in the trace.
  Play({Down(2, X, Y), Up(3, X, Y)});
  Frames(1);
  controller.reset();
  Frames(4);
  EXPECT_TRUE(trace.empty());
  // An empty trace alone could also come from a routine that keeps running idly; the count of 0
  // shows that it was removed.
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(TouchControllerLifeTest, NullHostIsRefusedBeforeAnythingStarts) {
  std::vector<std::string> trace;
  try {
    RecordingController controller(nullptr, trace);
    // FAIL returns from the test, so the routine check at the end is reached only after the
    // expected exception. That check shows that the host is tested before a routine is started.
    FAIL() << "no exception";
  } catch (const ZNV::Kit::BaseKit::Utils::PreconditionException& e) {
    EXPECT_STREQ(e.what(), "Object is null");
  }
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

struct FlagsCase {
  const char* Name;
  std::vector<std::string> Timeline;
  // Picks the frame under test, because the flags are read after the last frame run. With a single
  // press in frame 1, a count of 1 reads the press and 2 reads the hold.
  int Frames;
  bool TouchStart;
  bool Touching;
  bool TouchEnd;
};

class InputWrapperFlagsTest : public InputTest::InputFixture,
                              public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(InputWrapperFlagsTest, FlagsOfTheFrame) {
  const FlagsCase& c = GetParam();
  Play(c.Timeline);
  Frames(static_cast<std::uint64_t>(c.Frames));
  EXPECT_EQ(InputWrapper::TouchStart(), c.TouchStart);
  EXPECT_EQ(InputWrapper::Touching(), c.Touching);
  EXPECT_EQ(InputWrapper::TouchEnd(), c.TouchEnd);
  // Without an event system nothing is over the UI.
  EXPECT_EQ(InputWrapper::NonUiTouchStart(), c.TouchStart);
  EXPECT_EQ(InputWrapper::NonUiTouching(), c.Touching);
  EXPECT_EQ(InputWrapper::NonUiTouchEnd(), c.TouchEnd);
}

// Touching tells whether the pointer is still down when the frame is read, so a click within one
// frame sets start and end but not touching. A finger with no entry for a frame stays down and
// counts as touching. In the last case finger 1 ends in frame 3, but finger 0 came first and is
// still down, so no end is reported.
INSTANTIATE_TEST_SUITE_P(
    Frames, InputWrapperFlagsTest,
    ::testing::Values(
        FlagsCase{"Nothing", {}, 1, false, false, false},
        FlagsCase{"MouseWentDown", {Down(1, X, Y)}, 1, true, true, false},
        FlagsCase{"MouseHeld", {Down(1, X, Y)}, 2, false, true, false},
        FlagsCase{"MouseWentUp", {Down(1, X, Y), Up(2, X, Y)}, 2, false, false, true},
        FlagsCase{"MouseClickedWithinOneFrame", {Down(1, X, Y), Up(1, X, Y)}, 1, true, false, true},
        FlagsCase{"TouchBegan", {Finger(1, "began", X, Y)}, 1, true, true, false},
        FlagsCase{"TouchMoved", {Finger(1, "began", X, Y), Finger(2, "moved", 9, 9)}, 2, false, true, false},
        FlagsCase{"TouchStationary", {Finger(1, "began", X, Y)}, 2, false, true, false},
        FlagsCase{"TouchEnded", {Finger(1, "began", X, Y), Finger(2, "ended", X, Y)}, 2, false, false, true},
        FlagsCase{"TouchCancelledIsTouchingAndNoEnd",
                  {Finger(1, "began", X, Y), Finger(2, "canceled", X, Y)},
                  2,
                  false,
                  true,
                  false},
        FlagsCase{"FirstTouchDecidesNotALaterOne",
                  {Finger(1, "began", X, Y, 0), Finger(2, "began", 9, 9, 1), Finger(3, "ended", 9, 9, 1)},
                  3,
                  false,
                  true,
                  false}),
    [](const ::testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.Name); });

class InputWrapperUiTest : public InputTest::InputFixture {};

TEST_F(InputWrapperUiTest, PositionIsTheFirstTouchsOnTouchScreens) {
  Play({Finger(1, "began", 30, 40, 0), Finger(1, "began", 500, 600, 1)});
  Frames(1);
  EXPECT_EQ(InputWrapper::Position(), Engine::Vector2(30, 40));
}

TEST_F(InputWrapperUiTest, UiIsAskedOnlyWhenTheFlagIsSet) {
  MakeButtonPanel();
  MakeEventSystem();
  Play({MoveTo(1, UiX, UiY), Down(3, UiX, UiY)});
  // The pointer rests on the button for two frames without a press, so an event system is there to
  // be asked but no flag gives a reason to ask it.
  Frames(2);
  EXPECT_FALSE(InputWrapper::NonUiTouchStart());
  EXPECT_FALSE(InputWrapper::NonUiTouching());
  EXPECT_FALSE(InputWrapper::NonUiTouchEnd());
  EXPECT_FALSE(InputWrapper::EventSystemActivated()) << "no flag was set, so the UI was not asked";
  Frames(1);
  EXPECT_FALSE(InputWrapper::NonUiTouchStart()) << "a press on the button";
  EXPECT_TRUE(InputWrapper::TouchStart());
  EXPECT_TRUE(InputWrapper::EventSystemActivated());
}

TEST_F(InputWrapperUiTest, OverUiFollowsTheEventSystemAndItsLatch) {
  MakeButtonPanel();
  Play({MoveTo(1, UiX, UiY)});
  Frames(1);
  EXPECT_FALSE(InputWrapper::OverUiElements()) << "no event system yet";
  EXPECT_FALSE(InputWrapper::EventSystemActivated());

  // No frame runs between this line and the checks around it, so the changing answers show that
  // the UI question is worked out at each call and not kept for the frame.
  Engine::EventSystem& events = MakeEventSystem();
  EXPECT_TRUE(InputWrapper::OverUiElements());
  EXPECT_TRUE(InputWrapper::EventSystemActivated());

  events.SetEnabled(false);
  // Here the latch and the live answer part: the pointer no longer counts as over the UI, yet the
  // record that an event system was once seen remains.
  EXPECT_FALSE(InputWrapper::OverUiElements()) << "an event system seen once, missing now";
  EXPECT_TRUE(InputWrapper::EventSystemActivated()) << "never cleared";
}

TEST_F(InputWrapperUiTest, TouchesAreTestedByTheFirstFingerNotTheMouse) {
  MakeButtonPanel();
  MakeEventSystem();
  // The finger numbers 3 and 7 differ from their places in the touch list, so taking an index for
  // a finger number would give a wrong answer.
  Play({Finger(1, "began", X, Y, 3), Finger(2, "began", UiX, UiY, 7), Finger(3, "ended", X, Y, 3)});
  Frames(2);
  EXPECT_FALSE(InputWrapper::OverUiElements()) << "the first finger is off the UI";
  // Two frames are needed: in frame 3 the ended finger is still reported as the first touch, and
  // only in frame 4 does finger 7 take its place.
  Frames(2);
  EXPECT_TRUE(InputWrapper::OverUiElements()) << "the finger on the button is first now";
}

}  // namespace
