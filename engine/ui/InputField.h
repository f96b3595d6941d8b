// A single-line text input: a click focuses it, typed text is appended, backspace removes the last
// character, return ends the edit. Shows its text (or a placeholder) in a text element.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

class InputField final : public Selectable {
 public:
  InputField();

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // The element that shows the text; an empty field shows the placeholder instead.
  void SetTextComponent(Text* text) { _textComponent = Ref<Text>(text); }
  void SetPlaceholder(std::string placeholder) { _placeholder = std::move(placeholder); }
  // Characters at most (0 for no limit).
  void SetCharacterLimit(std::size_t limit) { _characterLimit = limit; }
  bool IsFocused() const { return _focused; }

  Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
  Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

  void OnPointerClick() override;
  void OnDeselect() override;

 protected:
  void Update() override;

 private:
  // Appends what was typed this frame and takes a character off for a backspace.
  void Edit(const std::string& typed, bool erase);
  void Refresh();

  std::string _text;
  std::string _placeholder;
  std::size_t _characterLimit = 0;
  bool _focused = false;
  Ref<Text> _textComponent;
  Event<const std::string&> _onValueChanged;
  Event<const std::string&> _onEndEdit;
};

}  // namespace Engine
