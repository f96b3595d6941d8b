// The showcase's grass is painted a grain at a time: the pixels are those of painting every pixel on its
// own.
#include <gtest/gtest.h>

#include "engine/render/ProceduralTexture.h"
#include "samples/engine_showcase/ShowcaseScene.h"
#include "tests/support/SamePixels.h"

namespace {

using Engine::Color;

TEST(GrassTextureTest, EveryPixelIsTheOneItsOwnPaintingGives) {
  const auto expected =
      Engine::MakeTexture("Grass", Showcase::GrassSize, Showcase::GrassSize, [](float, float, int x, int y) {
        const bool light = ((x / 32) + (y / 32)) % 2 == 0;
        const Color c = light ? Color::FromBytes(104, 158, 84) : Color::FromBytes(88, 140, 72);
        const float k = 0.94f + 0.1f * Engine::Grain(x / 2, y / 2);
        return Color{c.r * k, c.g * k, c.b * k, c.a};
      });
  EXPECT_TRUE(TestSupport::SamePixels(*Showcase::GrassTexture(), *expected));
}

}  // namespace
