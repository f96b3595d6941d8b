// A world text laid out again every frame into the renderer's buffer takes nothing from the heap once the
// buffer has grown, and gives the same quads as a fresh layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/FontAtlas.h"
#include "tests/support/Allocations.h"

namespace {

using namespace Engine;

TEST(TextLayoutAllocationTest, ALayoutIntoAKeptBufferAllocatesNothingAndMatchesAFreshOne) {
  const FontAtlas font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  struct Case {
    std::string Text;
    TextAnchor Anchor;
    TextAlignment Alignment;
  };
  const std::vector<Case> cases = {
      {"10 m", TextAnchor::MiddleCenter, TextAlignment::Center},
      {"Two lines\nof a sign", TextAnchor::UpperLeft, TextAlignment::Right},
      {"ends with a break\n", TextAnchor::LowerRight, TextAlignment::Left},
  };
  std::vector<FontAtlas::Quad> kept;
  for (const Case& c : cases) {
    font.Layout(c.Text, c.Anchor, c.Alignment, kept);
    const std::size_t before = FrameAllocations::Count();
    font.Layout(c.Text, c.Anchor, c.Alignment, kept);
    EXPECT_EQ(FrameAllocations::Count() - before, 0u) << c.Text;
    const std::vector<FontAtlas::Quad> fresh = font.Layout(c.Text, c.Anchor, c.Alignment);
    ASSERT_EQ(kept.size(), fresh.size()) << c.Text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].Min, fresh[i].Min) << c.Text << " quad " << i;
      EXPECT_EQ(kept[i].Max, fresh[i].Max) << c.Text << " quad " << i;
      EXPECT_EQ(kept[i].UvMin, fresh[i].UvMin) << c.Text << " quad " << i;
    }
  }
}

}  // namespace
