// The stars of the win card, earned by how few goals got in: three for a clean sheet, two for one goal,
// one for more. The card's message says the same in words.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZNV::PrototypeTemplate {
class WinWindow;
}

namespace Template::Game::Scripts::UI {

class WinStars final : public Engine::Behaviour {
 public:
  // The card's stars from left to right, and its message.
  std::vector<Engine::Ref<Engine::Image>> Stars;
  Engine::Ref<Engine::Text> Message;

  static int StarsFor(int conceded);
  static std::string MessageFor(int conceded);

  // Lights StarsFor(conceded) stars from the left, greys the rest and writes the message.
  void Show(int conceded);
  int Lit() const { return _lit; }

  // Adds the component to the win window, bound to the card's "Star" images and its "Message" text.
  static WinStars& AddTo(ZNV::PrototypeTemplate::WinWindow& window);

 private:
  int _lit = 0;
};

}  // namespace Template::Game::Scripts::UI
