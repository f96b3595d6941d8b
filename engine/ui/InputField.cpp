#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CharacterCount(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) {
    n += IsContinuation(c) ? 0 : 1;
  }
  return n;
}

// Drops one whole UTF-8 character from the end.
void PopCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) {
    s.pop_back();
  }
  if (!s.empty()) {
    s.pop_back();
  }
}

}  // namespace

InputField::InputField() {
  RectTransform::Of(GetGameObject());
}

void InputField::SetText(std::string text) {
  if (text == _text) {
    return;
  }
  _text = std::move(text);
  Refresh();
  _onValueChanged.Raise(_text);
}

void InputField::OnPointerClick() {
  _focused = true;
  if (EventSystem* events = EventSystem::Current()) {
    events->SetSelected(this);
  }
  Refresh();
}

void InputField::OnDeselect() {
  if (_focused) {
    _focused = false;
    Refresh();
    _onEndEdit.Raise(_text);
  }
}

void InputField::Update() {
  if (!_focused) {
    Refresh();
    return;
  }
  std::string next = _text;
  for (char c : Input::InputString()) {
    // A single line: control characters (new lines, tabs) are not taken.
    if (static_cast<unsigned char>(c) < 0x20u) {
      continue;
    }
    if (_characterLimit != 0 && !IsContinuation(c) && CharacterCount(next) >= _characterLimit) {
      break;
    }
    next.push_back(c);
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) {
    PopCharacter(next);
  }
  SetText(std::move(next));
  if (Input::GetKeyDown(KeyCode::Return)) {
    if (EventSystem* events = EventSystem::Current();
        events != nullptr && events->CurrentSelected() == this) {
      events->SetSelected(nullptr);
    } else {
      OnDeselect();
    }
  }
  Refresh();
}

void InputField::Refresh() {
  if (Text* text = _textComponent.Get()) {
    std::string shown = _text.empty() && !_focused ? _placeholder : _text;
    if (_focused) {
      shown += "|";
    }
    text->SetText(std::move(shown));
  }
}

}  // namespace Engine
