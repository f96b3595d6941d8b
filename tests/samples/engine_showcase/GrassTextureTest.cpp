// The showcase's grass is painted a grain at a time: the pixels are those of painting every pixel on its
// own. A run that never draws gets the grass as a handle of its name and size only.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "samples/engine_showcase/ShowcaseScene.h"
#include "tests/support/EngineTest.h"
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

class ShowcaseGroundTest : public TestSupport::EngineTest,
                           public ::testing::WithParamInterface<Showcase::TexturePixels> {};

TEST_P(ShowcaseGroundTest, TheGroundWearsTheGrassPaintedOnlyWhenAsked) {
  Showcase::Build(GetParam());
  Engine::GameObject* ground = Engine::GameObject::Find("Ground");
  ASSERT_NE(ground, nullptr);
  const auto grass = ground->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->MainTexture();
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->Name(), "Grass");
  EXPECT_EQ(grass->Width(), Showcase::GrassSize);
  EXPECT_EQ(grass->Height(), Showcase::GrassSize);
  if (GetParam() == Showcase::TexturePixels::Painted) {
    EXPECT_TRUE(TestSupport::SamePixels(*grass, *Showcase::GrassTexture()));
  } else {
    EXPECT_TRUE(grass->Pixels().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pixels, ShowcaseGroundTest,
                         ::testing::Values(Showcase::TexturePixels::Painted, Showcase::TexturePixels::None));

}  // namespace
