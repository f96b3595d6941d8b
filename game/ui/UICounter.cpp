/*
 * Steps a count by animation events, with _number as the current count and _callback as the start
 * action still to run. From a StartNumber of 3 the passes see 3, 2, 1 and 0; the Next that ends
 * the pass at 0 leaves -1 and switches the text and animator off.
 */
#include "game/ui/UICounter.h"

#include <string>
#include <utility>

#include "game/essentials/GameEvents.h"

namespace Template::Game::Scripts::UI {

void UICounter::StartupCount(std::function<void()> goCb) {
  if (Engine::Animator* animator = AnimController.Get()) {
    // Bound before the animator is enabled, so the first pass already finds its handlers.
    animator->BindEvent(*this, "UpdateText", [this] { UpdateText(); });
    animator->BindEvent(*this, "CkeckStart", [this] { CkeckStart(); });
    animator->BindEvent(*this, "Next", [this] { Next(); });
    animator->SetEnabled(true);
  }
  if (Engine::Text* text = TextMesh.Get()) {
    text->SetEnabled(true);
  }
  _number = StartNumber;
  _callback = std::move(goCb);
  if (Engine::Text* text = TextMesh.Get()) {
    text->SetText(std::to_string(_number));
  }
}

void UICounter::UpdateText() {
  // Raised for 0 as well, and even when there is no text to update.
  if (_number >= 0) {
    Essentials::GameEvent<Essentials::OnCountdown>::Raise(Essentials::OnCountdown(_number));
  }
  Engine::Text* text = TextMesh.Get();
  if (text == nullptr || _number < 0) {
    return;
  }
  text->SetText(_number == 0 ? GoSentence : std::to_string(_number));
}

void UICounter::CkeckStart() {
  if (_number != 0 || !_callback) {
    return;
  }
  // Cleared before the call: a callback that restarts the count keeps its new one.
  const std::function<void()> callback = std::exchange(_callback, nullptr);
  callback();
}

void UICounter::Next() {
  const int before = _number--;
  if (before != 0) {
    return;
  }
  if (Engine::Text* text = TextMesh.Get()) {
    text->SetEnabled(false);
  }
  if (Engine::Animator* animator = AnimController.Get()) {
    animator->SetEnabled(false);
  }
}

}  // namespace Template::Game::Scripts::UI
