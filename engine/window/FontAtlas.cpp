/*
 * Finds a font file, bakes its glyphs into one texture at construction, and afterwards only reads
 * those tables to lay out text. Layout runs LineQuads over the text twice: a first pass measures
 * the block, a second emits quads and shifts each line into place. LineQuads decodes the UTF-8,
 * looks each code point up in the baked ranges and converts baked pixels to units of the font's
 * size. The texture's rows are flipped on upload, and the quads' texture coordinates are flipped
 * to match.
 */
#include "engine/window/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/Texture.h"

namespace Engine {

namespace {

constexpr const char* DejaVuDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* DefaultFont = "fonts/Default.ttf";
constexpr const char* DefaultBoldFont = "fonts/Default-Bold.ttf";
// Glyphs are baked this many pixels from ascender to descender; larger texts are drawn magnified.
constexpr float BakePixels = 48.0f;
constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 512;
// Printable ASCII and the printable half of Latin-1.
constexpr std::array<std::pair<int, int>, 2> Ranges{{{32, 95}, {160, 96}}};

// The error_code overload turns a failed lookup into false instead of an exception, so the search
// moves on to the next candidate.
bool IsFontFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

// The next code point of UTF-8 text; malformed bytes read as themselves (Latin-1).
int NextCodePoint(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut short by the end of the text is read as a single byte, which keeps the loop
  // below inside the string.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    length = 1;
  }
  // The mask strips the length bits from the lead byte. For the bytes C3 A9 the length is 2 and
  // the mask 0x1F, leaving 3; the loop then makes 3 * 64 + 0x29 = 0xE9.
  int code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // Not a continuation byte: only the lead is consumed, so the bytes after it are decoded again
    // on their own.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return code;
}

}  // namespace

// Packed runs parallel to Ranges, with one entry per code point: 'A' (65) is entry 33 of the first
// range.
struct FontAtlas::Glyphs {
  std::array<std::vector<stbtt_packedchar>, Ranges.size()> Packed;

  // The packed glyphs of the range holding `code`, and its index there; nullptr when no range does.
  const stbtt_packedchar* Find(int code, int& index) const {
    for (std::size_t r = 0; r < Ranges.size(); ++r) {
      const auto [first, count] = Ranges[r];
      if (code >= first && code < first + count) {
        index = code - first;
        return Packed[r].data();
      }
    }
    return nullptr;
  }
};

std::filesystem::path FontAtlas::Resolve(const std::string& name, const std::filesystem::path& assets) {
  if (!name.empty()) {
    const std::filesystem::path given(name);
    if (given.is_absolute() && IsFontFile(given)) {
      return given;
    }
    if (given.is_relative() && IsFontFile(assets / given)) {
      return assets / given;
    }
    const std::filesystem::path dejavu =
        std::filesystem::path(DejaVuDir) / (given.extension() == ".ttf" ? name : name + ".ttf");
    // Only a bare name is looked up among the DejaVu fonts; one with a directory part differs from
    // its own filename and falls through to the default.
    if (given.filename() == given && IsFontFile(dejavu)) {
      return dejavu;
    }
  }
  return Default(assets);
}

std::filesystem::path FontAtlas::Default(const std::filesystem::path& assets, bool bold) {
  if (!assets.empty()) {
    if (bold && IsFontFile(assets / DefaultBoldFont)) {
      return assets / DefaultBoldFont;
    }
    if (IsFontFile(assets / DefaultFont)) {
      return assets / DefaultFont;
    }
  }
  // Existence is not checked here; if the file is absent, the constructor throws.
  return std::filesystem::path(DejaVuDir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

FontAtlas::FontAtlas(const std::filesystem::path& file) : _glyphs(std::make_unique<Glyphs>()) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened leaves this empty, which ends in the same "is not a font" error.
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // Font files are the system's or the project's own; the signature check keeps other files out.
  const int offset = data.size() >= 12 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
  stbtt_fontinfo info;
  if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
    throw std::runtime_error("'" + file.string() + "' is not a font");
  }
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The descent is negative below the baseline, so the difference is the full height. With ascent
  // 1600, descent -400 and gap 100, _ascent becomes 0.8 and _lineHeight 1.05.
  const float unit = 1.0f / static_cast<float>(ascent - descent);
  _ascent = static_cast<float>(ascent) * unit;
  _lineHeight = static_cast<float>(ascent - descent + gap) * unit;

  std::vector<unsigned char> coverage(static_cast<std::size_t>(AtlasWidth) * AtlasHeight);
  stbtt_pack_context pack;
  // The 0 means rows without gaps; the 1 leaves a pixel between glyphs, so filtering does not pick
  // up a neighbour's edge.
  if (stbtt_PackBegin(&pack, coverage.data(), AtlasWidth, AtlasHeight, 0, 1, nullptr) == 0) {
    throw std::runtime_error("no room to bake '" + file.string() + "'");
  }
  std::array<stbtt_pack_range, Ranges.size()> ranges{};
  for (std::size_t r = 0; r < Ranges.size(); ++r) {
    // Sized before its address is handed over, because the packer writes the glyph records
    // straight into it.
    _glyphs->Packed[r].resize(static_cast<std::size_t>(Ranges[r].second));
    ranges[r].font_size = BakePixels;
    ranges[r].first_unicode_codepoint_in_range = Ranges[r].first;
    ranges[r].num_chars = Ranges[r].second;
    ranges[r].chardata_for_range = _glyphs->Packed[r].data();
  }
  const int packed =
      stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  // Ends the packing before the result is tested, so the context is released on the throwing path
  // too.
  stbtt_PackEnd(&pack);
  if (packed == 0) {
    throw std::runtime_error("the glyphs of '" + file.string() + "' do not fit the atlas");
  }

  // Textures hold their rows from the bottom.
  std::vector<Color> pixels;
  pixels.reserve(coverage.size());
  for (int y = AtlasHeight - 1; y >= 0; --y) {
    for (int x = 0; x < AtlasWidth; ++x) {
      const unsigned char a =
          coverage[static_cast<std::size_t>(y) * AtlasWidth + static_cast<std::size_t>(x)];
      pixels.push_back({1.0f, 1.0f, 1.0f, static_cast<float>(a) / 255.0f});
    }
  }
  _texture = std::make_shared<Texture>("Font " + file.filename().string(), AtlasWidth, AtlasHeight);
  _texture->SetPixels(std::move(pixels));
}

// Defined here because unique_ptr needs the complete Glyphs type to delete it.
FontAtlas::~FontAtlas() = default;

std::vector<FontAtlas::Quad> FontAtlas::Layout(const std::string& text, TextAnchor anchor,
                                               TextAlignment alignment) const {
  std::vector<Quad> quads;
  Layout(text, anchor, alignment, quads);
  return quads;
}

// Both passes of Layout come through here, so the measured widths match the emitted lines exactly.
FontAtlas::LineEnd FontAtlas::LineQuads(const std::string& text, std::size_t& i,
                                        std::vector<Quad>* out) const {
  const float toUnits = 1.0f / BakePixels;
  float x = 0.0f;
  while (i < text.size()) {
    const int code = NextCodePoint(text, i);
    if (code == '\n') {
      return {x * toUnits, true};
    }
    int index = 0;
    const stbtt_packedchar* glyphs = _glyphs->Find(code, index);
    if (glyphs == nullptr) {
      continue;
    }
    float y = 0.0f;
    stbtt_aligned_quad q;
    // Advances x, so it must run even when only measuring. With y at 0 the quad is relative to the
    // baseline, and the last argument keeps positions fractional instead of snapping them to
    // pixels.
    stbtt_GetPackedQuad(glyphs, AtlasWidth, AtlasHeight, index, &x, &y, &q, 0);
    // A space has an empty box: it moves x but emits no quad.
    if (out != nullptr && q.x1 > q.x0 && q.y1 > q.y0) {
      // The baker's y grows downwards, and so does its texture's t.
      out->push_back({{q.x0 * toUnits, -q.y1 * toUnits},
                      {q.x1 * toUnits, -q.y0 * toUnits},
                      {q.s0, 1.0f - q.t1},
                      {q.s1, 1.0f - q.t0}});
    }
  }
  return {x * toUnits, false};
}

void FontAtlas::Layout(const std::string& text, TextAnchor anchor, TextAlignment alignment,
                       std::vector<Quad>& quads) const {
  quads.clear();
  // The block's size first, from a pass that only measures, so that nothing but `quads` is needed.
  float width = 0.0f;
  std::size_t lines = 0;
  // Counts at least one line, even for empty text, so lines - 1 below cannot wrap; "ab\n" counts
  // as two.
  for (std::size_t i = 0;;) {
    const LineEnd line = LineQuads(text, i, nullptr);
    width = std::max(width, line.Width);
    ++lines;
    if (!line.More) {
      break;
    }
  }
  // The last line adds only its own height of 1, without the gap: three lines at 1.05 make 3.1.
  const float height = _lineHeight * static_cast<float>(lines - 1) + 1.0f;
  // Relies on anchors numbered row by row from the upper left, three to a row. Value 4 gives
  // column 1 and row 1, which centres the block on the origin.
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  const float left = -width * 0.5f * static_cast<float>(column);
  const float top = height * 0.5f * static_cast<float>(row);
  const float align = alignment == TextAlignment::Left     ? 0.0f
                      : alignment == TextAlignment::Center ? 0.5f
                                                           : 1.0f;
  std::size_t i = 0;
  for (std::size_t l = 0; l < lines; ++l) {
    const std::size_t first = quads.size();
    const LineEnd line = LineQuads(text, i, &quads);
    const Vector2 offset{left + (width - line.Width) * align,
                         top - _ascent - _lineHeight * static_cast<float>(l)};
    for (std::size_t q = first; q < quads.size(); ++q) {
      quads[q].Min += offset;
      quads[q].Max += offset;
    }
  }
}

}  // namespace Engine
