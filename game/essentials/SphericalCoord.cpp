/*
 * Converts between Cartesian vectors and radius, polar and elevation. Angles are degrees at the
 * interface and radians inside the trigonometry. Polar turns from x towards z, and elevation rises
 * from that plane towards y.
 */
#include "game/essentials/SphericalCoord.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace Template::Game::Scripts::Essentials {

SphericalCoord SphericalCoord::ToRad(const SphericalCoord& source) {
  return {source.radius, source.polar * 0.017453292f, source.elevation * 0.017453292f};
}

SphericalCoord SphericalCoord::ToDeg(const SphericalCoord& source) {
  return {source.radius, source.polar * 57.29578f, source.elevation * 57.29578f};
}

Engine::Vector3 SphericalCoord::SphericalToCartesian(const SphericalCoord& coord) {
  const SphericalCoord r = ToRad(coord);
  const float flat = r.radius * std::cos(r.elevation);
  return {flat * std::cos(r.polar), r.radius * std::sin(r.elevation), flat * std::sin(r.polar)};
}

SphericalCoord SphericalCoord::CartesianToSpherical(Engine::Vector3 v) {
  // The tiniest positive x stands in for 0, so z / x becomes infinite and atan gives 90 or -90
  // degrees, not the NaN of 0 / 0 when z is 0 too.
  if (v.x == 0.0f) {
    v.x = std::numeric_limits<float>::denorm_min();
  }
  SphericalCoord result;
  result.radius = v.Magnitude();
  result.polar = std::atan(v.z / v.x);
  // atan covers half a turn, so negative x needs the other half: (-1, 0, -1) gives 45 + 180 = 225.
  if (v.x < 0.0f) {
    result.polar += Engine::Mathf::Pi;
  }
  result.elevation = std::asin(v.y / result.radius);
  return ToDeg(result);
}

SphericalCoord SphericalCoord::Lerp(const SphericalCoord& a, const SphericalCoord& b, float x) {
  // Angles are blended as plain numbers without wrapping: halfway from 350 to 10 is 180, not 0.
  return {Engine::Mathf::Lerp(a.radius, b.radius, x), Engine::Mathf::Lerp(a.polar, b.polar, x),
          Engine::Mathf::Lerp(a.elevation, b.elevation, x)};
}

}  // namespace Template::Game::Scripts::Essentials
