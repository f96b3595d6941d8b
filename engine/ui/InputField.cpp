/*
 * Edits one line of UTF-8 text at its end while the field has the focus. A click sets the focus
 * and selects the field in the event system; losing the selection comes back through OnDeselect,
 * which ends the edit. Typed text passes through Edit to SetText, the one place that changes the
 * text and raises the change event, and Refresh brings the text element in line with the state.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the other bytes
// counts characters.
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
    // Cleared before the event is raised, so a handler sees the field unfocused and a second call
    // does not raise it again.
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
  const std::string& typed = Input::InputString();
  const bool erase = Input::GetKeyDown(KeyCode::Backspace);
  if (!typed.empty() || erase) {
    Edit(typed, erase);
  }
  if (Input::GetKeyDown(KeyCode::Return)) {
    // Clearing the selection leads to OnDeselect. Without an event system, or with something else
    // selected, the edit is ended directly.
    if (EventSystem* events = EventSystem::Current();
        events != nullptr && events->CurrentSelected() == this) {
      events->SetSelected(nullptr);
    } else {
      OnDeselect();
    }
  }
  Refresh();
}

void InputField::Edit(const std::string& typed, bool erase) {
  std::string next = _text;
  for (char c : typed) {
    // A single line: control characters (new lines, tabs) are not taken.
    if (static_cast<unsigned char>(c) < 0x20u) {
      continue;
    }
    // Tested only where a character starts, so none is cut in half: with limit 3 and "ab", typing
    // "éx" takes both bytes of é and stops at x.
    if (_characterLimit != 0 && !IsContinuation(c) && CharacterCount(next) >= _characterLimit) {
      break;
    }
    next.push_back(c);
  }
  if (erase) {
    PopCharacter(next);
  }
  SetText(std::move(next));
}

void InputField::Refresh() {
  Text* text = _textComponent.Get();
  if (text == nullptr) {
    return;
  }
  // Every frame calls this: a text already shown is left as it is, without building it again.
  const std::string_view base = _text.empty() && !_focused ? std::string_view(_placeholder) : _text;
  const std::string_view cursor = _focused ? "|" : "";
  const std::string_view current = text->GetText();
  // The size is compared first, so base and cursor cannot overlap in the match.
  if (current.size() == base.size() + cursor.size() && current.starts_with(base) &&
      current.ends_with(cursor)) {
    return;
  }
  std::string shown;
  shown.reserve(base.size() + cursor.size());
  shown.append(base).append(cursor);
  text->SetText(std::move(shown));
}

}  // namespace Engine
