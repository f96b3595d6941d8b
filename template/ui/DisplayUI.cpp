/*
 * Writes a given string into the wired text element, and does nothing while no such element is
 * referenced.
 */
#include "template/ui/DisplayUI.h"

void DisplayUI::Wire(Engine::RectTransform& rect, Engine::Text& displayText) {
  _rect = Engine::Ref<Engine::RectTransform>(rect);
  _displayText = Engine::Ref<Engine::Text>(displayText);
}

void DisplayUI::SetDisplay(const std::string& display) {
  if (Engine::Text* text = _displayText.Get()) {
    text->SetText(display);
  }
}
