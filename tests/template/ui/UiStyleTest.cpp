/*
 * Checks the painted badge sprites pixel by pixel against alpha values computed here from the
 * shapes' formulas. A case table pairs a sprite maker with its expected name, colour and inside
 * test; the first test samples that inside test into a reference image and compares the texture
 * with it. The second test covers lifetime: within one engine runtime repeated calls return the
 * same sprite, and after the runtime is replaced the star has a new texture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "engine/render/Texture.h"
#include "template/ui/UiStyle.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using SpriteMaker = std::shared_ptr<const Engine::Sprite> (*)();

// The badges as first painted, each sample tested against the shape on its own: what the screen showed.
constexpr int Pixels = 128;

// Tests four points per pixel on a 2x2 grid and stores the share that lies inside, so alpha is 0,
// 0.25, 0.5, 0.75 or 1. Rows go from y = -1 upwards.
std::vector<float> ReferenceAlpha(const std::function<bool(float, float)>& inside) {
  std::vector<float> alpha(static_cast<std::size_t>(Pixels * Pixels));
  for (int y = 0; y < Pixels; ++y) {
    for (int x = 0; x < Pixels; ++x) {
      int hits = 0;
      for (int s = 0; s < 4; ++s) {
        // s % 2 picks the column and s / 2 the row. In pixel 0, s = 3 gives 0.75 / 128 on both
        // axes, which maps to -0.98828125.
        const float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / Pixels;
        const float fy = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / Pixels;
        hits += inside(fx * 2.0f - 1.0f, fy * 2.0f - 1.0f) ? 1 : 0;
      }
      alpha[static_cast<std::size_t>(y * Pixels + x)] = static_cast<float>(hits) / 4.0f;
    }
  }
  return alpha;
}

// Folds the point into half a sector by symmetry, then tests it against the one edge from the
// outer tip to the inner notch. With 5 points a sector is 72 degrees, so an angle of 50 folds to
// 22.
bool InStar(float x, float y, int points, float inner, float outer) {
  const float pi = std::numbers::pi_v<float>;
  const float sector = 2.0f * pi / static_cast<float>(points);
  // atan2(x, y) measures from the +y axis, which puts a tip there. Adding a full turn keeps fmod's
  // argument positive.
  float a = std::fmod(std::atan2(x, y) + 2.0f * pi, sector);
  if (a > sector * 0.5f) {
    a = sector - a;
  }
  const float r = std::sqrt(x * x + y * y);
  const float px = r * std::sin(a);
  const float py = r * std::cos(a);
  const float nx = inner * std::sin(sector * 0.5f);
  const float ny = inner * std::cos(sector * 0.5f);
  // The sign tells the side of the edge: at the centre the value is -nx * outer, which is
  // negative, so that side counts as inside.
  return nx * (py - outer) - (ny - outer) * px <= 0.0f;
}

bool InHeart(float x, float y) {
  const float u = x * 1.25f;
  const float v = y * 1.25f + 0.25f;
  const float a = u * u + v * v - 1.0f;
  return a * a * a - u * u * v * v * v <= 0.0f;
}

struct BadgeCase {
  const char* Name;
  SpriteMaker Make;
  Engine::Color Color;
  std::function<bool(float, float)> Inside;
};

const BadgeCase Cases[] = {
    {"ReactionStar", &UiStyle::StarSprite, UiStyle::Gold,
     [](float x, float y) { return InStar(x, y, 5, 0.42f, 0.98f); }},
    {"ReactionBurst", &UiStyle::BurstSprite, Engine::Color::FromBytes(255, 128, 64),
     [](float x, float y) { return InStar(x, y, 12, 0.7f, 0.98f); }},
    {"ReactionHeart", &UiStyle::HeartSprite, UiStyle::Lose, &InHeart},
};

class UiStyleTest : public TestSupport::EngineTest {};

TEST_F(UiStyleTest, BadgesPaintExactlyThePixelsOfTheirShapesSampledOneByOne) {
  for (const BadgeCase& badge : Cases) {
    SCOPED_TRACE(badge.Name);
    const std::shared_ptr<const Engine::Sprite> sprite = badge.Make();
    ASSERT_TRUE(sprite && sprite->SourceTexture);
    const Engine::Texture& texture = *sprite->SourceTexture;
    EXPECT_EQ(sprite->Name, badge.Name);
    EXPECT_EQ(texture.Name(), badge.Name);
    EXPECT_EQ(sprite->PixelsPerUnit, static_cast<float>(Pixels));
    ASSERT_EQ(texture.Width(), Pixels);
    ASSERT_EQ(texture.Height(), Pixels);
    const std::vector<float> expected = ReferenceAlpha(badge.Inside);
    ASSERT_EQ(texture.Pixels().size(), expected.size());
    int filled = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Engine::Color& c = texture.Pixels()[i];
      ASSERT_EQ(c.r, badge.Color.r);
      ASSERT_EQ(c.g, badge.Color.g);
      ASSERT_EQ(c.b, badge.Color.b);
      // Quarters are exact in a float, so the comparison needs no tolerance.
      ASSERT_EQ(c.a, expected[i]) << "pixel " << i;
      filled += expected[i] > 0.0f ? 1 : 0;
    }
    // A blank or a full badge would pass the comparison only by luck.
    EXPECT_GT(filled, Pixels * Pixels / 4);
    EXPECT_LT(filled, Pixels * Pixels);
  }
}

TEST_F(UiStyleTest, ARunPaintsEachBadgeOnceAndTheNextRunAnew) {
  const auto star = UiStyle::StarSprite();
  EXPECT_EQ(UiStyle::StarSprite(), star);
  EXPECT_EQ(UiStyle::BurstSprite(), UiStyle::BurstSprite());
  EXPECT_EQ(UiStyle::HeartSprite(), UiStyle::HeartSprite());
  EXPECT_NE(UiStyle::HeartSprite(), star);
  const std::uint64_t id = star->SourceTexture->Id();
  // Reset first, because assigning directly would construct the second runtime while the first
  // still exists.
  Runtime.reset();
  Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
  EXPECT_NE(UiStyle::StarSprite()->SourceTexture->Id(), id);
}

}  // namespace
