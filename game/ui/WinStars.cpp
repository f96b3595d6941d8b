/*
 * Turns a number of conceded goals into a star count, star colours and a sentence. Show and
 * MessageFor both go through StarsFor, so the picture and the words cannot disagree. AddTo fills
 * Stars and Message, which Show needs to change the card; without them it only records _lit.
 */
#include "game/ui/WinStars.h"

#include "engine/core/GameObject.h"
#include "template/ui/WinWindow.h"

namespace Template::Game::Scripts::UI {

namespace {

// A star not earned: the star's shape in a faded grey.
const Engine::Color Unearned = Engine::Color::FromBytes(160, 160, 160, 90);

}  // namespace

int WinStars::StarsFor(int conceded) {
  return conceded <= 0 ? 3 : conceded == 1 ? 2 : 1;
}

std::string WinStars::MessageFor(int conceded) {
  switch (StarsFor(conceded)) {
    case 3:
      return "Clean sheet! Nothing got past you.";
    case 2:
      return "Great saves! Only one got in.";
    default:
      // Reached from 2 conceded upwards, so the number is always a plural.
      return "Level done, " + std::to_string(conceded) + " got in.";
  }
}

void WinStars::Show(int conceded) {
  _lit = StarsFor(conceded);
  int index = 0;
  for (const auto& star : Stars) {
    if (Engine::Image* image = star.Get()) {
      image->SetColor(index < _lit ? Engine::Color::White() : Unearned);
    }
    // Advances past a missing image too, so the later stars keep their places.
    ++index;
  }
  if (Engine::Text* message = Message.Get()) {
    message->SetText(MessageFor(conceded));
  }
}

WinStars& WinStars::AddTo(ZNV::PrototypeTemplate::WinWindow& window) {
  Engine::GameObject& root = window.GetGameObject();
  WinStars& stars = root.AddComponent<WinStars>();
  for (Engine::Image* image : root.GetComponentsInChildren<Engine::Image>(true)) {
    if (image->GetGameObject().Name() == "Star") {
      stars.Stars.emplace_back(image);
    }
  }
  for (Engine::Text* text : root.GetComponentsInChildren<Engine::Text>(true)) {
    // Matched by the parent's name, not the text's own; the last match wins.
    const Engine::GameObject* parent = text->GetGameObject().ParentObject();
    if (parent != nullptr && parent->Name() == "Message") {
      stars.Message = Engine::Ref<Engine::Text>(text);
    }
  }
  return stars;
}

}  // namespace Template::Game::Scripts::UI
