// Draws the UI model (images with their fill, texts at their sizes, lines and trails on UI elements,
// canvas-group alpha) into a Dear ImGui draw list, canvases from the bottom up and each canvas in hierarchy
// order.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

struct ImDrawList;
struct ImFont;

namespace Engine {

class Canvas;
class Component;
class HorizontalLayoutGroup;
class Image;
class LineRenderer;
class ScreenPlacement;
class Text;
class TrailRenderer;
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
  void DrawLine(ImDrawList& list, const LineRenderer& line, const ScreenPlacement& placement);
  void DrawTrail(ImDrawList& list, const TrailRenderer& trail, const ScreenPlacement& placement);
  // A strip through the ribbon's points (pixels) at their widths (pixels) and colours.
  void DrawRibbon(ImDrawList& list);

  struct RibbonPoint {
    Vector2 Position;
    float Width;
    Color Tint;
  };
  std::vector<RibbonPoint> _ribbon;
  std::vector<HorizontalLayoutGroup*> _groups;
  std::vector<Canvas*> _canvases;
  std::vector<Component*> _components;
  std::vector<SizedFont> _regular;
  std::vector<SizedFont> _bold;
  TextureCache& _textures;
  float _sx = 1.0f;
  float _sy = 1.0f;
  float _height = 0.0f;
};

}  // namespace Engine
