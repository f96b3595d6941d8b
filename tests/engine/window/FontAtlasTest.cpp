// World texts' fonts: which file a font name stands for, and where the glyphs of a text are laid out.
#include "engine/window/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;

// The tests copy fonts from this folder and compare paths against it, so they need the DejaVu
// fonts installed here.
const std::filesystem::path DejaVu = "/usr/share/fonts/truetype/dejavu";

TEST(FontAtlasTest, NamesResolveToTheirFileOrFallBackToDejaVuSans) {
  TestSupport::TempDir assets;
  std::filesystem::create_directories(assets / "fonts");
  // A copy of the serif font under a new name, so that a result in the asset root cannot be
  // mistaken for the DejaVu fallback.
  std::filesystem::copy_file(DejaVu / "DejaVuSerif.ttf", assets / "fonts" / "Sign.ttf");
  struct Case {
    std::string Name;
    std::filesystem::path Expected;
  };
  // A name may come with or without ".ttf", and a path may be absolute or relative to the asset
  // root. Unknown names and missing files give DejaVuSans. So does "../dejavu/DejaVuSerif",
  // although simply joining it to the DejaVu folder would reach a real font: a name cannot climb
  // out of the folder and back.
  const Case cases[] = {
      {"", DejaVu / "DejaVuSans.ttf"},
      {"DejaVuSerif", DejaVu / "DejaVuSerif.ttf"},
      {"DejaVuSansMono-Bold.ttf", DejaVu / "DejaVuSansMono-Bold.ttf"},
      {"fonts/Sign.ttf", assets / "fonts" / "Sign.ttf"},
      {(assets / "fonts" / "Sign.ttf").string(), assets / "fonts" / "Sign.ttf"},
      {"Arial", DejaVu / "DejaVuSans.ttf"},
      {"fonts/Missing.ttf", DejaVu / "DejaVuSans.ttf"},
      {"../dejavu/DejaVuSerif", DejaVu / "DejaVuSans.ttf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontAtlas::Resolve(c.Name, assets.Path()), c.Expected) << "'" << c.Name << "'";
  }
}

TEST(FontAtlasTest, TheAssetRootsDefaultFontComesBeforeDejaVuSans) {
  struct Case {
    const char* What;
    bool Regular;
    bool Bold;
    const char* ExpectedRegular;  // under the asset root, or DejaVu's when it starts with "DejaVu"
    const char* ExpectedBold;
  };
  // With only a regular font of its own, an asset root gives that file for bold too, ahead of
  // DejaVu's bold.
  const Case cases[] = {
      {"no fonts of its own", false, false, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
      {"a regular font only", true, false, "fonts/Default.ttf", "fonts/Default.ttf"},
      {"a regular and a bold font", true, true, "fonts/Default.ttf", "fonts/Default-Bold.ttf"},
  };
  const auto expected = [](const TestSupport::TempDir& assets, const std::string& file) {
    return file.starts_with("DejaVu") ? DejaVu / file : assets / file;
  };
  for (const Case& c : cases) {
    // A new directory for each case, so a Default.ttf copied for one cannot be found by the next.
    TestSupport::TempDir assets;
    std::filesystem::create_directories(assets / "fonts");
    if (c.Regular) {
      std::filesystem::copy_file(DejaVu / "DejaVuSerif.ttf", assets / "fonts" / "Default.ttf");
    }
    if (c.Bold) {
      std::filesystem::copy_file(DejaVu / "DejaVuSerif-Bold.ttf", assets / "fonts" / "Default-Bold.ttf");
    }
    EXPECT_EQ(FontAtlas::Default(assets.Path()), expected(assets, c.ExpectedRegular)) << c.What;
    EXPECT_EQ(FontAtlas::Default(assets.Path(), true), expected(assets, c.ExpectedBold)) << c.What;
    // Empty and unknown names must end at the same file that Default returns.
    EXPECT_EQ(FontAtlas::Resolve("", assets.Path()), expected(assets, c.ExpectedRegular)) << c.What;
    EXPECT_EQ(FontAtlas::Resolve("Arial", assets.Path()), expected(assets, c.ExpectedRegular)) << c.What;
    EXPECT_EQ(FontAtlas::Resolve("DejaVuSansMono", assets.Path()), DejaVu / "DejaVuSansMono.ttf")
        << c.What << ": a DejaVu font asked for by name is still found";
  }
}

TEST(FontAtlasTest, ANonFontFileIsRefused) {
  TestSupport::TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // FontAtlas opens the file.
  std::ofstream(dir / "notes.ttf") << "not a font";
  EXPECT_THROW(FontAtlas(dir / "notes.ttf"), std::runtime_error);
  EXPECT_THROW(FontAtlas(dir / "absent.ttf"), std::runtime_error);
}

// Starts inside out, so the first quad sets all four edges. Without quads it stays inverted.
struct Box {
  float MinX = 1e9f;
  float MinY = 1e9f;
  float MaxX = -1e9f;
  float MaxY = -1e9f;
};

Box Bounds(const std::vector<FontAtlas::Quad>& quads) {
  Box b;
  for (const FontAtlas::Quad& q : quads) {
    b.MinX = std::min(b.MinX, q.Min.x);
    b.MinY = std::min(b.MinY, q.Min.y);
    b.MaxX = std::max(b.MaxX, q.Max.x);
    b.MaxY = std::max(b.MaxY, q.Max.y);
  }
  return b;
}

TEST(FontAtlasTest, LinesStackByLineHeightAlignWithinTheBlockAndTheAnchorPlacesTheBlock) {
  const FontAtlas font(DejaVu / "DejaVuSans.ttf");
  ASSERT_NE(font.GetTexture(), nullptr);
  EXPECT_FALSE(font.GetTexture()->Pixels().empty());
  EXPECT_GE(font.LineHeight(), 1.0f);

  // "W" is wider than "i": the second line's placement shows the alignment.
  const std::string text = "Wi W\ni";
  const auto left = font.Layout(text, TextAnchor::UpperLeft, TextAlignment::Left);
  // Quads come in the order of the text: 0 to 2 are "W", "i" and "W", and 3 is the "i" of the
  // second line. The checks below rely on these indexes.
  ASSERT_EQ(left.size(), 4u) << "one quad per visible glyph, none for the space";
  for (const FontAtlas::Quad& q : left) {
    EXPECT_GE(q.UvMin.x, 0.0f);
    EXPECT_LE(q.UvMax.x, 1.0f);
    EXPECT_LT(q.UvMin.y, q.UvMax.y) << "texture rows count from the bottom";
  }
  // Y grows upwards, so the first line hangs below the origin, between 0 and -1.
  const Box first = Bounds({left.begin(), left.begin() + 3});
  EXPECT_GE(first.MinX, -0.05f);
  EXPECT_LE(first.MaxY, 0.0f + 1e-4f) << "the upper left anchor puts the first line's top at the origin";
  EXPECT_GE(first.MinY, -1.0f - 1e-4f);
  // The same glyph ("i") one line down.
  EXPECT_NEAR(left[3].Min.y, left[1].Min.y - font.LineHeight(), 1e-4f);
  EXPECT_LT(left[3].Min.x, left[1].Min.x) << "the next line starts again at the left";

  const auto centre = font.Layout(text, TextAnchor::UpperLeft, TextAlignment::Center);
  const auto right = font.Layout(text, TextAnchor::UpperLeft, TextAlignment::Right);
  // The first line's width less the second's. Right alignment moves the short line by all of it
  // and centring by half: a slack of 3 would give a centred shift of 1.5.
  const float slack = right[3].Min.x - left[3].Min.x;
  EXPECT_GT(slack, 1.0f) << "the short line moves by the difference of the widths";
  EXPECT_NEAR(centre[3].Min.x - left[3].Min.x, slack * 0.5f, 1e-4f);
  EXPECT_NEAR(right[0].Min.x, left[0].Min.x, 1e-4f) << "the widest line stays";

  // Anchors move the whole block: the middle by half its size, the lower right by all of it.
  const auto middle = font.Layout(text, TextAnchor::MiddleCenter, TextAlignment::Left);
  const auto lowerRight = font.Layout(text, TextAnchor::LowerRight, TextAlignment::Left);
  // The last line takes 1 unit and the line before it a line height.
  const float height = font.LineHeight() + 1.0f;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The same glyph under two anchors differs just by the block's shift. The height is known, so
    // y is checked against it; the width is not, so x is checked by the whole shift being twice
    // the half.
    const Vector2 half = middle[i].Min - left[i].Min;
    const Vector2 whole = lowerRight[i].Min - left[i].Min;
    EXPECT_NEAR(half.y, height * 0.5f, 1e-4f);
    EXPECT_NEAR(whole.y, height, 1e-4f);
    EXPECT_NEAR(whole.x, half.x * 2.0f, 1e-4f);
    EXPECT_LT(whole.x, -1.0f) << "the block is wider than a glyph";
  }
}

}  // namespace
