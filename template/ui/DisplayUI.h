// A label that shows one text (the level numbers of the level progress header).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class DisplayUI final : public Engine::Behaviour {
 public:
  // rect: the label's rectangle. displayText: the text element written to.
  void Wire(Engine::RectTransform& rect, Engine::Text& displayText);

  Engine::RectTransform* Rect() const { return _rect.Get(); }
  // Sets the text element's text to `display`.
  void SetDisplay(const std::string& display);

 private:
  Engine::Ref<Engine::RectTransform> _rect;
  Engine::Ref<Engine::Text> _displayText;
};
