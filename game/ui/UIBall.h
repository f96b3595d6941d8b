// One icon of the conceded-ball bar: a "done" mark while the ball is still allowed, a "fail" mark once a
// ball got through.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Template::Game::Scripts::UI {

class UIBall final : public Engine::Behaviour {
 public:
  // Shown while the icon stands for an allowed ball.
  Engine::Ref<Engine::GameObject> DoneIcon;
  // Shown once the ball it stands for was conceded.
  Engine::Ref<Engine::GameObject> FailIcon;

  // win: true shows only DoneIcon, false shows only FailIcon.
  void Set(bool win);
};

}  // namespace Template::Game::Scripts::UI
