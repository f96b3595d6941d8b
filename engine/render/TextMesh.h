// Text placed in the world (on its object's x-y plane, facing -z), drawn by the renderer.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
 public:
  TextMesh();

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  // Font size in points (0: the font's own size) and the world height of one point.
  int FontSize = 0;
  float CharacterSize = 1.0f;
  TextAnchor Anchor = TextAnchor::MiddleCenter;
  TextAlignment Alignment = TextAlignment::Center;
  // A font file (absolute, or under the asset root) or a DejaVu font by name ("DejaVuSerif-Bold"); the
  // asset root's fonts/Default.ttf, else DejaVu Sans, when empty or when nothing matches.
  std::string Font;

 private:
  std::string _text;
  Color _color = Color::White();
};

}  // namespace Engine
