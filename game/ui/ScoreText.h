// One reaction sprite of the scoring canvas: it pops up where it is shown, floats up, fades out and hides
// itself again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Template::Game::Scripts::UI {

class ScoreText final : public Engine::Behaviour {
 public:
  // The image that shows the sprite.
  Engine::Ref<Engine::Image> Image;

  // Shows the sprite and plays its pop (again from the start when it was still showing).
  void Show();
  // Hides the sprite at once.
  void Reset();

  // Seconds the pop takes from appearing to hiding itself.
  static constexpr float LifeTime = 0.9f;

 protected:
  void OnDisable() override;

 private:
  void Play();
};

}  // namespace Template::Game::Scripts::UI
