// Draws the UI model (images with their fill, texts at their sizes, canvas-group alpha) into a Dear ImGui
// draw list, canvases from the bottom up and each canvas in hierarchy order.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace Engine {

class Image;
class Text;

class UiRenderer {
 public:
  // Loads the fonts into ImGui's atlas; call before the first ImGui frame.
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `pointsPerPixel` converts screen pixels to ImGui's coordinates; `screenHeight` flips y.
  void Draw(ImDrawList& list, float pointsPerPixelX, float pointsPerPixelY, float screenHeight);

 private:
  struct SizedFont {
    float Pixels;
    ImFont* Font;
  };
  ImFont* Pick(float pixels, bool bold) const;
  unsigned TextureOf(const std::string& sprite);
  void DrawImage(ImDrawList& list, const Image& image);
  void DrawText(ImDrawList& list, const Text& text);

  std::vector<SizedFont> _regular;
  std::vector<SizedFont> _bold;
  std::map<std::string, unsigned> _textures;
  float _sx = 1.0f;
  float _sy = 1.0f;
  float _height = 0.0f;
};

}  // namespace Engine
