/*
 * Places both marker sprites at the impact point and drives them from one curve, read at different
 * speeds; either sprite may be absent.
 */
#include "game/gameplay/ShootImpactZone.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace Template::Game::Scripts::Gameplay {

void ShootImpactZone::PreviewShootImpact(const Engine::Vector3& impactPos, float time) {
  Engine::SpriteRenderer* goal = GoalSprite.Get();
  Engine::SpriteRenderer* growing = GrowingSprite.Get();
  if (goal != nullptr) {
    goal->GetTransform().SetPosition(impactPos);
    Engine::Color color = goal->GetColor();
    // Progress is multiplied by ten and clamped: with the default linear curve, 0.05 gives alpha
    // 0.5, and 0.1 or later gives 1.
    color.a = AlphaCurve.Evaluate(Engine::Mathf::Clamp01(time * 10.0f));
    goal->SetColor(color);
  }
  if (growing != nullptr) {
    growing->GetTransform().SetPosition(impactPos);
    // Clamping keeps a curve that overshoots from scaling beyond one.
    growing->GetTransform().SetLocalScale(Engine::Vector3::One() *
                                          Engine::Mathf::Clamp01(AlphaCurve.Evaluate(time)));
  }
  GetTransform().SetRotation(Engine::Quaternion::Identity());
  if (time >= 1.0f) {
    GetGameObject().SetActive(false);
  }
}

}  // namespace Template::Game::Scripts::Gameplay
