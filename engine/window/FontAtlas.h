// One TrueType font's glyphs (Latin-1) baked into a texture, and texts laid out in it. Layouts are in
// units of the font's size (ascender to descender is 1), x to the right and y up, placed by an anchor.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/TextMesh.h"

namespace Engine {

class Texture;

class FontAtlas {
 public:
  // A glyph's rectangle in layout units and in texture coordinates (0 at the texture's bottom).
  struct Quad {
    Vector2 Min;
    Vector2 Max;
    Vector2 UvMin;
    Vector2 UvMax;
  };

  // The file a font name stands for: the name itself when it is a font file (absolute, or relative to
  // `assets`), else a DejaVu font of that name ("DejaVuSerif", "DejaVuSansMono-Bold", with or without
  // ".ttf"); the default font for an empty name or one that matches nothing.
  static std::filesystem::path Resolve(const std::string& name, const std::filesystem::path& assets);
  // The font of texts that name none: fonts/Default.ttf under `assets` (fonts/Default-Bold.ttf for `bold`,
  // the regular one when there is no bold); DejaVu Sans (Bold) only when `assets` has no default font.
  static std::filesystem::path Default(const std::filesystem::path& assets, bool bold = false);

  // Throws std::runtime_error when the file is not a font it can read.
  explicit FontAtlas(const std::filesystem::path& file);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // White, with the glyphs' coverage as alpha.
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  // Height of one line, baseline to baseline, in layout units.
  float LineHeight() const { return _lineHeight; }
  // Lines split at '\n' (UTF-8), aligned within the block, the block placed so that `anchor`'s point of it
  // is the origin. Characters the atlas lacks take no room.
  std::vector<Quad> Layout(const std::string& text, TextAnchor anchor, TextAlignment alignment) const;
  // The same into `quads` (cleared first): a renderer laying text out every frame keeps the buffer.
  void Layout(const std::string& text, TextAnchor anchor, TextAlignment alignment,
              std::vector<Quad>& quads) const;

 private:
  struct LineEnd {
    float Width;
    // Whether a '\n' ended it, so that another line follows.
    bool More;
  };
  // Lays out the line that starts at `i`, its quads from x = 0 appended to `out` (when given), and moves
  // `i` past it and its '\n'.
  LineEnd LineQuads(const std::string& text, std::size_t& i, std::vector<Quad>* out) const;
  struct Glyphs;
  std::unique_ptr<Glyphs> _glyphs;
  std::shared_ptr<Texture> _texture;
  float _ascent = 0.0f;
  float _lineHeight = 1.0f;
};

}  // namespace Engine
