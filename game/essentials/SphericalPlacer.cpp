/*
 * Moves a target to this object's position plus a spherical offset, then turns it; the turn comes
 * last because it depends on the new position.
 */
#include "game/essentials/SphericalPlacer.h"

namespace Template::Game::Scripts::Essentials {

void SphericalPlacer::Place() {
  Engine::Transform& target = *Target;
  const Engine::Vector3 position = GetTransform().Position() + Coord.Cartesian();
  target.SetPosition(position);
  const Engine::Vector3 base = LookTarget ? LookAt->Position() : GetTransform().Position();
  const Engine::Vector3 lookPoint = base + (LookOffset ? LookAtOffset : Engine::Vector3::Zero());
  target.LookAt(lookPoint, Engine::Vector3::Up());
}

}  // namespace Template::Game::Scripts::Essentials
