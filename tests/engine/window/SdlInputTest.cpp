// SDL's events become input events in pixels with the origin at the bottom left.
#include <gtest/gtest.h>

#include <utility>

#include <SDL.h>

#include <vector>

#include "engine/input/InputState.h"
#include "engine/window/SdlInput.h"

namespace {

using namespace Engine;
using Kind = InputEvent::Kind;

// Fills just the button fields and leaves the rest zero. x and y are window points with y counted
// down from the top edge, the way SDL reports a mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Touch positions are fractions of the window, from 0 to 1 with y counted down from the top, so
// the translation has to multiply them by the drawable size instead of the point scale.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlInputTest, MouseIsFlippedAndScaledToPixels) {
  SdlInput input;
  // A window of 540 x 960 points drawn at twice the pixels.
  const auto down = input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), 2.0f, 2.0f, 1080, 1920);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->Type, Kind::PointerDown);
  // Scale first, then flip: 10 * 2 = 20 across, and 1920 - 0 * 2 = 1920 up. The release at y 960
  // lands on 1920 - 960 * 2 = 0.
  EXPECT_EQ(down->Position, Vector2(20, 1920));
  const auto up = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 960), 2.0f, 2.0f, 1080, 1920);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->Type, Kind::PointerUp);
  EXPECT_EQ(up->Position, Vector2(200, 0));
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), 1, 1, 540, 960));
}

// SDL's fingers through the translation into an input state, frame by frame as the runner does it.
class Fingers {
 public:
  // Queues the event for the next Frame() and returns the small id it was given. On a refused
  // event it records a failure and returns -1, which is no valid id, so the caller's comparison
  // fails too.
  int Translate(Uint32 type, SDL_FingerID finger, float x = 0.5f, float y = 0.5f) {
    const auto e = _sdl.Translate(Finger(type, finger, x, y), 1, 1, 540, 960);
    EXPECT_TRUE(e.has_value());
    if (!e) {
      return -1;
    }
    _events.push_back(*e);
    return e->FingerId;
  }
  // Needs an event queued since the last Frame(), because that call empties the list.
  InputEvent Last() const { return _events.back(); }
  // The state takes the queued events first, and only then does the translator look at it. That
  // order lets the translator see which touches are still present before it gives an id out again.
  const InputState& Frame() {
    _state.BeginFrame(_events);
    _events.clear();
    _sdl.BeginFrame(_state);
    return _state;
  }

 private:
  SdlInput _sdl;
  InputState _state;
  std::vector<InputEvent> _events;
};

TEST(SdlInputTest, FingersGetSmallIdsBackOnceTheirTouchesHaveLeft) {
  Fingers fingers;
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), 0);
  // 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
  EXPECT_EQ(fingers.Last().Position, Vector2(270, 720));
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 42, 0.0f, 1.0f), 1);
  EXPECT_EQ(fingers.Last().Position, Vector2(0, 0));
  fingers.Frame();
  EXPECT_EQ(fingers.Translate(SDL_FINGERUP, 9001), 0);
  EXPECT_EQ(fingers.Last().Type, Kind::TouchUp);
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 7), 2) << "the lifted finger's touch is still there";
  // The first frame delivers the lift, so touch 0 is still listed as ended; the second drops it
  // from the state, and only then is id 0 free.
  fingers.Frame();  // 0 ends
  fingers.Frame();  // 0 leaves
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 8), 0) << "the freed id comes back";
}

TEST(SdlInputTest, ATapAndANewFingerInOneFrameAreTwoTouches) {
  Fingers fingers;
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 1), 0);
  EXPECT_EQ(fingers.Translate(SDL_FINGERUP, 1), 0);
  // Id 0 stays taken although its finger is already up, because the state has not yet seen either
  // of its events.
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 2, 0.0f, 0.0f), 1);
  const InputState& first = fingers.Frame();
  ASSERT_EQ(first.Touches().size(), 2u);
  EXPECT_EQ(first.Touches()[0].Phase, TouchPhase::Began);
  EXPECT_EQ(first.Touches()[1].Phase, TouchPhase::Began);

  // The tap ends a frame late; a finger arriving meanwhile must not be taken for it.
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 3), 2);
  const InputState& second = fingers.Frame();
  ASSERT_EQ(second.Touches().size(), 3u);
  EXPECT_EQ(second.Touches()[0].Phase, TouchPhase::Ended);
  EXPECT_EQ(second.Touches()[2].Phase, TouchPhase::Began);

  EXPECT_EQ(fingers.Frame().Touches().size(), 2u);
  EXPECT_EQ(fingers.Translate(SDL_FINGERDOWN, 4), 0);
}

TEST(SdlInputTest, ArrowKeysWithoutRepeats) {
  SdlInput input;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  const auto left = input.Translate(e, 1, 1, 540, 960);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->Type, Kind::KeyDown);
  EXPECT_EQ(left->Key, KeyCode::LeftArrow);
  // A held key sends further key-down events with this flag set; they yield nothing.
  e.key.repeat = 1;
  EXPECT_FALSE(input.Translate(e, 1, 1, 540, 960));
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(input.Translate(e, 1, 1, 540, 960)) << "letters arrive as text";
  const std::pair<SDL_Keycode, KeyCode> digits[] = {{SDLK_1, KeyCode::Alpha1},
                                                    {SDLK_2, KeyCode::Alpha2},
                                                    {SDLK_3, KeyCode::Alpha3},
                                                    {SDLK_4, KeyCode::Alpha4}};
  for (const auto& [sym, code] : digits) {
    e.key.keysym.sym = sym;
    const auto digit = input.Translate(e, 1, 1, 540, 960);
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->Key, code);
  }
  // Digits 1 to 4 have key codes; 5 marks the end of that range and is refused.
  e.key.keysym.sym = SDLK_5;
  EXPECT_FALSE(input.Translate(e, 1, 1, 540, 960));
}

}  // namespace
