// Something that switches between animated and physical (ragdoll) motion.
#pragma once

namespace Template::Game::Scripts::Gameplay {

class IRagdoll {
 public:
  virtual ~IRagdoll() = default;
  virtual void Init() = 0;
  virtual void ActiveRagdoll(bool enable) = 0;
};

}  // namespace Template::Game::Scripts::Gameplay
