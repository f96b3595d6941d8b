/*
 * Computes the sideways and upward bulge of a kick.
 */
#include "game/gameplay/ShootStep.h"

namespace Template::Game::Scripts::Gameplay {

Engine::Vector3 ShootStep::FormatCurve(const Engine::Vector3& from, const Engine::Vector3& to, float lAmnt,
                                       float hAmnt) {
  // From (0, 0, 10) to the origin, side is (-1, 0, 0); amounts 2 and 1 give (-2, 1, 0).
  const Engine::Vector3 d = from - to;
  const Engine::Vector3 side = Engine::Vector3(-d.z, 0.0f, d.x).Normalized();
  return side * lAmnt + Engine::Vector3::Up() * hAmnt;
}

}  // namespace Template::Game::Scripts::Gameplay
