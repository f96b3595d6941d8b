// Sits on the goalkeeper's animated model and knows its goalkeeper.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/Player.h"

namespace Template::Game::Scripts::Gameplay::AnimCatchers {

class PlayerAnimCatcher final : public Engine::Behaviour {
 public:
  Engine::Ref<Gameplay::Player> MyPlayer;
};

}  // namespace Template::Game::Scripts::Gameplay::AnimCatchers
