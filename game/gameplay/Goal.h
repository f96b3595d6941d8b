// The goal cage and the outline effect that flashes along its shape when a ball gets in; the cage also
// ripples: its depth swells and settles in a few quick waves, so the net takes the ball.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"

namespace Template::Game::Scripts::Gameplay {

class Goal final : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ParticleSystem> OutlineParticle;
  // The ripple: the largest swell of the cage's depth (a share of it), its waves and its real seconds.
  float RippleDepth = 0.22f;
  float RippleWaves = 3.0f;
  float RippleTime = 0.6f;

  // The outline emits from the cage's own mesh, so it takes the cage's shape.
  void Init();
  // A conceded ball: the outline effect starts again from its beginning and the cage ripples.
  void Feedback();
  bool Rippling() const { return _rippling; }

 private:
  static Engine::Routine Ripple(Goal& self);

  Engine::RoutineHandle _ripple;
  bool _rippling = false;
  Engine::Vector3 _restScale = Engine::Vector3::One();
};

}  // namespace Template::Game::Scripts::Gameplay
