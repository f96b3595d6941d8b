// A line (or lines) of text in a rectangle: string, font size in canvas units, colour and alignment (the
// same anchors as world-space text).
#pragma once

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text final : public Graphic {
 public:
  Text() = default;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }

 private:
  std::string _text;
  float _fontSize = 48.0f;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _bold = false;
};

}  // namespace Engine
