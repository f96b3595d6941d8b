/*
 * Turns timed input events into the mouse, touch and key state that a frame polls, and checks that
 * state frame by frame, along with the JSON timelines the events are read from and recorded to.
 * The fixture's tests give the input system a timeline or queue events, step the engine with
 * Frames, then read Input; an event shows once its frame has run, so the step must come before the
 * read. The InputScriptTest cases need no engine: they check parsing, error messages, ordering and
 * the round trip through text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class InputTest : public TestSupport::EngineTest {
 protected:
  // Binds the reference while the fixture is built, which relies on the base class having created
  // Runtime already. The reference is good for as long as that runtime lives.
  InputTest() : System(Runtime->Module<InputSystem>()) {}

  // Event frames are numbers of the run's own frame count, so in a new test "frame": 1 is played
  // by the first Frames(1). The file name serves parse errors; no file is read.
  void Play(const std::string& json) { System.SetScript(InputScript::Parse(json, "test.json")); }

  // Equality is defaulted so that a whole run of frames can be compared as one vector.
  struct MouseFlags {
    bool Down, Held, Up;
    bool operator==(const MouseFlags&) const = default;
  };
  // The values are in the order Down, Held, Up, which the expected triples below follow.
  static MouseFlags Mouse() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }

  InputSystem& System;
};

// Down and Up tell what happened during the frame, Held the state at its end. A click within frame
// 2 therefore gives {true, false, true}, and code that polls Held alone would miss it.
TEST_F(InputTest, PressAndReleaseInOneFrameGivesDownAndUpButNotHeld) {
  Play(R"({"events": [
    {"frame": 2, "type": "pointer_down", "x": 10, "y": 20},
    {"frame": 2, "type": "pointer_up", "x": 12, "y": 22}]})");
  std::vector<MouseFlags> frames;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    frames.push_back(Mouse());
  }
  EXPECT_EQ(frames,
            (std::vector<MouseFlags>{{false, false, false}, {true, false, true}, {false, false, false}}));
  // The release came last, so its position stands, and it stays after the button is up.
  EXPECT_EQ(Input::MousePosition(), Vector2(12, 22));
}

// Held needs no event to continue: frame 3 has none and still reads {false, true, false}. The
// press frame counts as held, the release frame does not.
TEST_F(InputTest, MouseHeldAcrossFrames) {
  Play(R"({"events": [
    {"frame": 1, "type": "pointer_down", "x": 1, "y": 1},
    {"frame": 2, "type": "pointer_move", "x": 5, "y": 6},
    {"frame": 4, "type": "pointer_up", "x": 5, "y": 6}]})");
  std::vector<MouseFlags> frames;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    frames.push_back(Mouse());
  }
  EXPECT_EQ(frames, (std::vector<MouseFlags>{{true, true, false},
                                             {false, true, false},
                                             {false, true, false},
                                             {false, false, true},
                                             {false, false, false}}));
}

// A touch stays listed in the frame that ends it and is gone in the next. In between, a frame
// without an event for the finger reads Stationary, so Moved appears in frame 5 alone.
TEST_F(InputTest, TouchHeldTenFramesHasExactPhases) {
  Play(R"({"events": [
    {"frame": 1, "type": "touch", "finger": 3, "phase": "began", "x": 100, "y": 200},
    {"frame": 5, "type": "touch", "finger": 3, "phase": "moved", "x": 110, "y": 200},
    {"frame": 10, "type": "touch", "finger": 3, "phase": "ended", "x": 120, "y": 210}]})");
  std::vector<TouchPhase> phases;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1) << "frame " << i + 1;
    EXPECT_EQ(Input::GetTouch(0).FingerId, 3);
    phases.push_back(Input::GetTouch(0).Phase);
  }
  using P = TouchPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Stationary, P::Stationary, P::Stationary, P::Moved,
                                    P::Stationary, P::Stationary, P::Stationary, P::Stationary, P::Ended}));
  EXPECT_EQ(Input::GetTouch(0).Position, Vector2(120, 210));
  // The touch drives the mouse position too, so pointer code sees the finger without handling
  // touches.
  EXPECT_EQ(Input::MousePosition(), Vector2(120, 210));
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  // With no touches left, index 0 is already out of range and throws.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// The canceled entry carries no x or y, which the parser accepts for this phase. As with an ended
// touch, the finger is listed for one more frame, here frame 3, and then leaves.
TEST_F(InputTest, CancelledTouchEndsWithCanceledThenLeaves) {
  Play(R"({"events": [
    {"frame": 1, "type": "touch", "finger": 0, "phase": "began", "x": 1, "y": 1},
    {"frame": 3, "type": "touch", "finger": 0, "phase": "canceled"}]})");
  Frames(3);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
}

// A touch has one phase per frame, so unlike the mouse flags it cannot report both at once. The
// end is held back: frame 1 shows Began and frame 2 shows Ended, although the timeline has no
// event there. Code waiting for either phase thus misses neither.
TEST_F(InputTest, TouchBeganAndEndedInOneFrameShowsBothPhases) {
  Play(R"({"events": [
    {"frame": 1, "type": "touch", "finger": 0, "phase": "began", "x": 1, "y": 1},
    {"frame": 1, "type": "touch", "finger": 0, "phase": "ended", "x": 1, "y": 1}]})");
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
}

// Two keys are tracked independently: releasing left in frame 3 leaves up held. GetKeyDown is true
// for the press frame alone, while GetKey lasts until the release.
TEST_F(InputTest, ArrowKeysDownHeldUp) {
  Play(R"({"events": [
    {"frame": 1, "type": "key_down", "key": "left"},
    {"frame": 1, "type": "key_down", "key": "up"},
    {"frame": 3, "type": "key_up", "key": "left"}]})");
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
}

TEST_F(InputTest, DigitKeysOneToFourFromATimeline) {
  Play(R"({"events": [
    {"frame": 1, "type": "key_down", "key": "1"},
    {"frame": 1, "type": "key_down", "key": "2"},
    {"frame": 1, "type": "key_down", "key": "3"},
    {"frame": 1, "type": "key_down", "key": "4"},
    {"frame": 2, "type": "key_up", "key": "3"}]})");
  const KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
  Frames(1);
  for (const KeyCode digit : digits) {
    EXPECT_TRUE(Input::GetKeyDown(digit)) << static_cast<int>(digit);
  }
  // A key without an event stays up, so the digits do not leak into another key's state.
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha3));
  EXPECT_TRUE(Input::GetKey(KeyCode::Alpha4));
}

// Virtual fingers queue events instead of changing the state directly, so the count is still 0
// after Press until a frame has run.
TEST_F(InputTest, VirtualFingersAreEventsOfTheNextFrame) {
  VirtualFinger first(0);
  VirtualFinger second(1);
  first.Press({10, 10});
  EXPECT_EQ(Input::TouchCount(), 0);
  Frames(1);
  second.Press({50, 50});
  first.MoveTo({20, 10});
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
  // The delta is the movement since the previous frame: from (10, 10) to (20, 10) is (10, 0).
  EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 0));
  EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
  first.Release();
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
  Frames(1);
  // Once the first finger has left, the second moves down to index 0 but keeps FingerId 1. A
  // finger must be followed by its id, not by its index.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
}

// Positions are multiplied by replay size over recorded size, separately for each axis. In the
// first case x is 540 * 540 / 1080 = 270 and y is 300 * 960 / 1920 = 150.
TEST_F(InputTest, ARecordedScreenScalesPositionsOntoTheScreenThatReplaysThem) {
  using Size = InputScript::ScreenSize;
  struct Case {
    const char* Screen;  // the timeline's "screen" member, or ""
    Size Replay;
    Vector2 At;
    Vector2 Expected;
  };
  const Case cases[] = {
      // A headless recording replayed in the default window, and back.
      {R"("screen": {"width": 1080, "height": 1920},)", {540, 960}, {540, 300}, {270, 150}},
      {R"("screen": {"width": 540, "height": 960},)", {1080, 1920}, {270, 150}, {540, 300}},
      {R"("screen": {"width": 1080, "height": 1920},)", {1080, 1920}, {540, 300}, {540, 300}},
      // Each axis on its own.
      {R"("screen": {"width": 1000, "height": 2000},)", {500, 500}, {100, 1000}, {50, 250}},
      // A timeline that names no screen: positions as written, whatever the screen.
      {"", {540, 960}, {540, 300}, {540, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Screen) + " on " + std::to_string(c.Replay.Width));
    Screen::SetSize(c.Replay.Width, c.Replay.Height);
    // The cases share one runtime whose frame count keeps growing, so the events are numbered from
    // the coming frame; a fixed number would already have passed in the second case.
    const std::uint64_t next = Time::FrameCount() + 1;
    const std::string at = R"("x": )" + std::to_string(c.At.x) + R"(, "y": )" + std::to_string(c.At.y);
    // Mouse and touch get the same position because a touch also moves the mouse position;
    // different ones would make the expected value depend on event order. Both are released one
    // frame later.
    Play("{" + std::string(c.Screen) + R"( "events": [)" + R"({"frame": )" + std::to_string(next) +
         R"(, "type": "pointer_down", )" + at + "}," + R"({"frame": )" + std::to_string(next) +
         R"(, "type": "touch", "finger": 0, "phase": "began", )" + at + "}," + R"({"frame": )" +
         std::to_string(next + 1) + R"(, "type": "pointer_up", )" + at + "}," + R"({"frame": )" +
         std::to_string(next + 1) + R"(, "type": "touch", "finger": 0, "phase": "ended", )" + at + "}]}");
    Frames(1);
    EXPECT_EQ(Input::MousePosition(), c.Expected);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, c.Expected);
    // The first of these frames plays the releases, the second drops the ended touch, so the next
    // case starts with none and can again expect exactly one.
    Frames(2);
  }
}

// A recording holds one screen size, so positions taken after a resize are converted to the first
// frame's screen. Without that, a replay would scale the later ones wrongly.
TEST_F(InputTest, ARecordingKeepsTheScreenOfItsFirstFrameThroughAResize) {
  using Kind = InputEvent::Kind;
  Screen::SetSize(540, 960);
  System.StartRecording();
  System.Queue(InputEvent::Pointer(Kind::PointerDown, {270, 480}));
  Frames(1);
  Screen::SetSize(1080, 1920);
  System.Queue(InputEvent::Pointer(Kind::PointerUp, {1080, 1920}));
  System.Queue(InputEvent::KeyEvent(Kind::KeyDown, KeyCode::Return));
  Frames(1);
  // Goes through the JSON text, so that what a saved recording would hold is tested and not just
  // the object in memory.
  const InputScript read = InputScript::Parse(System.Recording()->ToJson(), "recording.json");
  ASSERT_TRUE(read.RecordedScreen().has_value());
  EXPECT_EQ(*read.RecordedScreen(), (InputScript::ScreenSize{540, 960}));
  ASSERT_EQ(read.Entries().size(), 3u);
  EXPECT_EQ(read.Entries()[0].Event.Position, Vector2(270, 480));
  // The corner of the larger screen becomes the corner of the recorded one: 1080 * 540 / 1080 =
  // 540 and 1920 * 960 / 1920 = 960.
  EXPECT_EQ(read.Entries()[1].Event.Position, Vector2(540, 960));
  EXPECT_EQ(read.Entries()[2].Event.Key, KeyCode::Return);
}

// Entries and steps are counted from 1 in the messages. Message is the start of the expected text,
// so a case may leave out the end, as the later "screen" cases do.
TEST(InputScriptTest, MalformedFilesAreRefusedWithClearMessages) {
  struct Case {
    std::string Text;
    const char* Message;
  };
  // Nesting this deep could exhaust the stack of a recursive parser. 256 levels are allowed, so
  // the bare brackets fail at column 257. In the case that hides them in an entry, three levels
  // are already open and the brackets start at column 63, so the 254th of them, at column 316, is
  // one too many.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  // The values 1e300 and -3.5e38 are valid JSON and fit a double, but lie beyond a float's range
  // of about 3.4e38. They must be refused before they are narrowed to a position.
  const Case cases[] = {
      {"{\"events\": [", "input file 'bad.json': not valid JSON: parse error at line 1, column 13"},
      {"[1, 2]", "input file 'bad.json': expected an object with an \"events\" array"},
      {R"({"events": [{"type": "pointer_down", "x": 1, "y": 2}]})",
       "input file 'bad.json': entry 1: missing \"frame\""},
      {R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1, "y": 2}, {"frame": 0, "type": "pointer_up", "x": 1, "y": 2}]})",
       "input file 'bad.json': entry 2: \"frame\" must be a whole number of at least 1"},
      {R"({"events": [{"frame": 1.5, "type": "pointer_up", "x": 1, "y": 2}]})",
       "input file 'bad.json': entry 1: \"frame\" must be a whole number of at least 1"},
      {R"({"events": [{"frame": 1, "type": "pointer_down", "x": "a", "y": 2}]})",
       "input file 'bad.json': entry 1: \"x\" must be a number"},
      {R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1}]})",
       "input file 'bad.json': entry 1: missing \"y\""},
      {R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1e300, "y": 2}]})",
       "input file 'bad.json': entry 1: \"x\" must be a number a float can hold"},
      {R"({"events": [{"frame": 1, "type": "touch", "finger": 0, "phase": "moved", "x": 1, "y": -3.5e38}]})",
       "input file 'bad.json': entry 1: \"y\" must be a number a float can hold"},
      {R"({"events": [{"frame": 1, "type": "swipe"}]})",
       "input file 'bad.json': entry 1: unknown type \"swipe\""},
      {R"({"events": [{"frame": 1, "type": "touch", "finger": 0, "phase": "held", "x": 1, "y": 1}]})",
       "input file 'bad.json': entry 1: unknown touch phase \"held\""},
      {R"({"events": [{"frame": 1, "type": "touch", "finger": -1, "phase": "began", "x": 1, "y": 1}]})",
       "input file 'bad.json': entry 1: \"finger\" must be a whole number from 0 to 1000"},
      {R"({"events": [{"frame": 1, "type": "key_down", "key": "space"}]})",
       "input file 'bad.json': entry 1: unknown key \"space\""},
      {R"({"events": [7]})", "input file 'bad.json': entry 1: expected an object"},
      {deep,
       "input file 'bad.json': not valid JSON: arrays and objects nest deeper than 256 levels at line 1, "
       "column 257"},
      {R"({"events": [{"frame": 1, "type": "text", "text": "a", "then": )" + deep + "}]}",
       "input file 'bad.json': not valid JSON: arrays and objects nest deeper than 256 levels at line 1, "
       "column 316"},
      {R"({"steps": 0.1, "events": []})", "input file 'bad.json': \"steps\" must be an array of seconds"},
      {R"({"steps": [0.1, "x"], "events": []})",
       "input file 'bad.json': step 2: must be a number of seconds"},
      {R"({"steps": [0.1, 0.2, -0.1], "events": []})",
       "input file 'bad.json': step 3: must be a number of seconds, 0 or more"},
      {R"({"screen": [540, 960], "events": []})",
       "input file 'bad.json': \"screen\" must be an object whose \"width\" and \"height\" are whole numbers "
       "of pixels from 1 to 65536"},
      {R"({"screen": {"width": 540}, "events": []})", "input file 'bad.json': \"screen\" must be an object"},
      {R"({"screen": {"width": 0, "height": 960}, "events": []})",
       "input file 'bad.json': \"screen\" must be an object"},
      {R"({"screen": {"width": 540, "height": 960.5}, "events": []})",
       "input file 'bad.json': \"screen\" must be an object"},
      {R"({"screen": {"width": 540, "height": 65537}, "events": []})",
       "input file 'bad.json': \"screen\" must be an object"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::Parse(c.Text, "bad.json");
      // Cut to 120 characters because the nested cases are over 140000 characters long.
      ADD_FAILURE() << "accepted: " << c.Text.substr(0, 120);
    } catch (const InputScriptError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(c.Message)) << e.what() << "\n  expected: " << c.Message;
    }
  }
}

TEST(InputScriptTest, MissingFileIsNamed) {
  try {
    InputScript::Load("/nonexistent/dir/timeline.json");
    FAIL();
  } catch (const InputScriptError& e) {
    // Compares the whole message, including the system's own text for a missing file, so the path
    // must not exist on the machine that runs this.
    EXPECT_STREQ(e.what(),
                 "input file '/nonexistent/dir/timeline.json': cannot be read: No such file or directory");
  }
}

TEST(InputScriptTest, SyntaxErrorNamesTheLine) {
  try {
    // The doubled comma is on the second line. The test asks for the line number alone, leaving
    // the parser's wording free.
    InputScript::Parse("{\"events\": [\n  {\"frame\": 1,,}\n]}", "t.json");
    FAIL();
  } catch (const InputScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

// Sorting by frame must be stable: if the two events of frame 3 changed places, the release would
// come before the press and the key would stay held.
TEST(InputScriptTest, EventsAreOrderedByFrameKeepingFileOrder) {
  const InputScript script = InputScript::Parse(R"({"events": [
    {"frame": 3, "type": "key_down", "key": "left"},
    {"frame": 1, "type": "text", "text": "a"},
    {"frame": 3, "type": "key_up", "key": "left"}]})",
                                                "t.json");
  EXPECT_EQ(script.LastFrame(), 3u);
  const auto third = script.EntriesOf(3);
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0].Event.Type, InputEvent::Kind::KeyDown);
  EXPECT_EQ(third[1].Event.Type, InputEvent::Kind::KeyUp);
  // A frame without events gives an empty range, not an error, so a replay can ask for any frame
  // up to the last.
  EXPECT_TRUE(script.EntriesOf(2).empty());
}

TEST(InputScriptTest, ARecordingReadsBackToTheSameFramesEventsAndSteps) {
  using Kind = InputEvent::Kind;
  // Steps that decimal text rounds unless written in full; every kind of event, some frames with none.
  const std::vector<double> steps = {0.1 + 0.2, 1.0 / 3.0, 0.0, 0.016666666666666666, 1e-7, 0.05};
  // The list at index i belongs to steps[i], so both must have the same length. The empty second
  // list checks that a quiet frame still counts, and the typed text checks non-ASCII characters
  // and escaped quotes.
  const std::vector<std::vector<InputEvent>> frames = {
      {InputEvent::Pointer(Kind::PointerDown, {10.5f, 20.25f}),
       InputEvent::Pointer(Kind::PointerMove, {11, 1e-3f})},
      {},
      {InputEvent::Pointer(Kind::PointerUp, {0.1f, 959.9f}), InputEvent::Finger(Kind::TouchDown, 3, {1, 2})},
      {InputEvent::Finger(Kind::TouchMove, 3, {4, 5}), InputEvent::Finger(Kind::TouchUp, 3, {6, 7}),
       InputEvent::Finger(Kind::TouchCancel, 4, {})},
      {InputEvent::KeyEvent(Kind::KeyDown, KeyCode::Backspace),
       InputEvent::KeyEvent(Kind::KeyUp, KeyCode::Return),
       InputEvent::KeyEvent(Kind::KeyDown, KeyCode::UpArrow),
       InputEvent::KeyEvent(Kind::KeyDown, KeyCode::Alpha1),
       InputEvent::KeyEvent(Kind::KeyUp, KeyCode::Alpha4)},
      {InputEvent::Typed("h\u00e9 \"x\"")},
  };
  InputScript recording;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    recording.AddFrame(steps[i], frames[i]);
  }
  // Parsed once before a screen is set, to show that the size is optional and that none is made up
  // for a recording without one.
  EXPECT_FALSE(InputScript::Parse(recording.ToJson(), "recording.json").RecordedScreen().has_value());
  recording.SetRecordedScreen({1080, 1920});
  const InputScript read = InputScript::Parse(recording.ToJson(), "recording.json");
  EXPECT_EQ(read.RecordedScreen(), (std::optional<InputScript::ScreenSize>{{1080, 1920}}));
  // Exact comparison on purpose: 0.1 + 0.2 is 0.30000000000000004 as a double, and writing it as
  // 0.3 would read back as another step and let a replay's clock drift.
  EXPECT_EQ(read.Steps(), steps);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // AddFrame numbers frames from 1 in the order of the calls, so list i is read back as frame i
    // + 1.
    const auto entries = read.EntriesOf(i + 1);
    ASSERT_EQ(entries.size(), frames[i].size()) << "frame " << i + 1;
    for (std::size_t j = 0; j < entries.size(); ++j) {
      // All fields are compared whatever the kind, so those an event does not use must come back
      // at their defaults, such as the position of the cancelled touch.
      const InputEvent& got = entries[j].Event;
      const InputEvent& want = frames[i][j];
      EXPECT_EQ(got.Type, want.Type) << "frame " << i + 1 << " event " << j;
      EXPECT_EQ(got.Position, want.Position) << "frame " << i + 1 << " event " << j;
      EXPECT_EQ(got.FingerId, want.FingerId) << "frame " << i + 1 << " event " << j;
      EXPECT_EQ(got.Key, want.Key) << "frame " << i + 1 << " event " << j;
      EXPECT_EQ(got.Text, want.Text) << "frame " << i + 1 << " event " << j;
    }
  }
}

}  // namespace
