// The showcase's grass is painted a grain at a time, with copied rows: the pixels are those of painting
// every pixel on its own.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/render/ProceduralTexture.h"
#include "samples/engine_showcase/ShowcaseScene.h"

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
  const auto grass = Showcase::GrassTexture();
  EXPECT_EQ(grass->Name(), "Grass");
  ASSERT_EQ(grass->Width(), Showcase::GrassSize);
  ASSERT_EQ(grass->Height(), Showcase::GrassSize);
  ASSERT_EQ(grass->Pixels().size(), expected->Pixels().size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < expected->Pixels().size(); ++i) {
    const Color& a = grass->Pixels()[i];
    const Color& b = expected->Pixels()[i];
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
      if (differing++ == 0) {
        ADD_FAILURE() << "first differing pixel: x " << i % Showcase::GrassSize << ", y "
                      << i / Showcase::GrassSize;
      }
    }
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
