// The marker that previews where a ball will land: a ring that grows with the flight and a mark that
// fades in during its first tenth.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

namespace Template::Game::Scripts::Gameplay {

class ShootImpactZone final : public Engine::Behaviour {
 public:
  Engine::AnimationCurve AlphaCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Engine::Ref<Engine::SpriteRenderer> GoalSprite;
  Engine::Ref<Engine::SpriteRenderer> GrowingSprite;

  // time: the ball's flight progress; at 1 the zone hides itself.
  void PreviewShootImpact(const Engine::Vector3& impactPos, float time);
};

}  // namespace Template::Game::Scripts::Gameplay
