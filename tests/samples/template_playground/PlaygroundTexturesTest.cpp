// The playground's ground and path textures are painted with rows and grains worked out once: their
// pixels are those of painting every pixel on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ProceduralTexture.h"
#include "samples/template_playground/PlaygroundScene.h"
#include "tests/support/SamePixels.h"

namespace {

using Engine::Color;
using Engine::Grain;

// An opaque grey with equal channels.
Color Grey(float v) {
  return {v, v, v, 1.0f};
}

TEST(PlaygroundTexturesTest, TheMeadowTilesAreThePixelsOfTheirOwnPainting) {
  const auto expected = Engine::MakeTexture("Meadow Tiles", 512, 512, [](float, float, int x, int y) {
    // Squares of 64 pixels alternate: pixel (70, 10) gives 1 + 0, which is odd, so it takes the
    // darker 0.9. Integer division by 3 makes each 3 by 3 block share a grain.
    const bool light = ((x / 64) + (y / 64)) % 2 == 0;
    return Grey((light ? 1.0f : 0.9f) - 0.08f * Grain(x / 3, y / 3));
  });
  EXPECT_TRUE(TestSupport::SamePixels(*Playground::MeadowTiles(), *expected));
}

TEST(PlaygroundTexturesTest, ThePathStonesAreThePixelsOfTheirOwnPainting) {
  const auto expected = Engine::MakeTexture("Path Stones", 256, 256, [](float u, float v, int x, int y) {
    // Eight rows of stones, the odd ones shifted by half a stone. At u = 0.25, v = 0.1875 the row
    // is 1 and shifted is 1.5, so du and dv are both 0, the middle of a stone; they near 1 at its
    // edges, where the joint colour takes over above 0.86.
    const float row = std::floor(v * 8.0f);
    const float shifted = u * 4.0f + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
    const float du = std::abs(shifted - std::floor(shifted) - 0.5f) * 2.0f;
    const float dv = std::abs(v * 8.0f - row - 0.5f) * 2.0f;
    const float joint = std::max(du, dv);
    const float stone = 0.92f + 0.08f * Grain(static_cast<int>(shifted), static_cast<int>(row));
    return Grey(joint > 0.86f ? 0.62f : stone - 0.05f * Grain(x / 2, y / 2));
  });
  EXPECT_TRUE(TestSupport::SamePixels(*Playground::PathStones(), *expected));
}

}  // namespace
