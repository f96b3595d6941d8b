// Draws the UI model (images with their fill, texts at their sizes, canvas-group alpha) into a Dear ImGui
// draw list, canvases from the bottom up and each canvas in hierarchy order.
#pragma once

#include <vector>

struct ImDrawList;
struct ImFont;

namespace Engine {

class Image;
class Text;
class TextureCache;

class UiRenderer {
 public:
  // Loads the fonts into ImGui's atlas; call before the first ImGui frame.
  explicit UiRenderer(TextureCache& textures);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `pointsPerPixel` converts screen pixels to ImGui's coordinates; `screenHeight` flips y.
  void SetScreen(float pointsPerPixelX, float pointsPerPixelY, float screenHeight);
  // The UI model's canvases.
  void Draw(ImDrawList& list);

 private:
  struct SizedFont {
    float Pixels;
    ImFont* Font;
  };
  ImFont* Pick(float pixels, bool bold) const;
  void DrawImage(ImDrawList& list, const Image& image);
  void DrawText(ImDrawList& list, const Text& text);

  std::vector<SizedFont> _regular;
  std::vector<SizedFont> _bold;
  TextureCache& _textures;
  float _sx = 1.0f;
  float _sy = 1.0f;
  float _height = 0.0f;
};

}  // namespace Engine
