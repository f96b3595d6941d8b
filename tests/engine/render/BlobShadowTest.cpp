// A blob shadow's size and darkness by the height of its object above the ground.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderModule.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class BlobShadowTest : public TestSupport::EngineTest {};

TEST_F(BlobShadowTest, ShrinksToHalfAndFadesOutByItsFadeHeight) {
  Runtime->Module<RenderModule>();
  BlobShadow& shadow = GameObject::Create("Ball").AddComponent<BlobShadow>(0.4f, 0.6f);
  shadow.FadeHeight = 4.0f;
  struct Case {
    float Height;
    float Radius;
    float Strength;
  };
  // Below the ground (a body sunk into it) counts as on it; past the fade height nothing shows.
  const Case cases[] = {
      {-1.0f, 0.4f, 0.6f}, {0.0f, 0.4f, 0.6f}, {2.0f, 0.3f, 0.15f}, {4.0f, 0.2f, 0.0f}, {9.0f, 0.2f, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(shadow.RadiusAt(c.Height), c.Radius) << c.Height;
    EXPECT_FLOAT_EQ(shadow.StrengthAt(c.Height), c.Strength) << c.Height;
  }
  shadow.FadeHeight = 0.0f;
  EXPECT_FLOAT_EQ(shadow.StrengthAt(0.5f), 0.0f) << "no fade height: only on the ground";
}

}  // namespace
