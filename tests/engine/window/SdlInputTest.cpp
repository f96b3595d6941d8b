// SDL's events become input events in pixels with the origin at the bottom left.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/window/SdlInput.h"

namespace {

using namespace Engine;
using Kind = InputEvent::Kind;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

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
  EXPECT_EQ(down->Position, Vector2(20, 1920));
  const auto up = input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 960), 2.0f, 2.0f, 1080, 1920);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->Type, Kind::PointerUp);
  EXPECT_EQ(up->Position, Vector2(200, 0));
  EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), 1, 1, 540, 960));
}

TEST(SdlInputTest, FingersGetSmallIdsThatAreReused) {
  SdlInput input;
  const auto a = input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), 1, 1, 540, 960);
  const auto b = input.Translate(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f), 1, 1, 540, 960);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->FingerId, 0);
  EXPECT_EQ(a->Position, Vector2(270, 720));
  EXPECT_EQ(b->FingerId, 1);
  EXPECT_EQ(b->Position, Vector2(0, 0));
  const auto upA = input.Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), 1, 1, 540, 960);
  ASSERT_TRUE(upA);
  EXPECT_EQ(upA->Type, Kind::TouchUp);
  EXPECT_EQ(upA->FingerId, 0);
  const auto c = input.Translate(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f), 1, 1, 540, 960);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->FingerId, 0) << "the freed id comes back";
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
  e.key.repeat = 1;
  EXPECT_FALSE(input.Translate(e, 1, 1, 540, 960));
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(input.Translate(e, 1, 1, 540, 960)) << "letters arrive as text";
}

}  // namespace
