// A point given by its distance from the origin and two angles in degrees: polar in the horizontal plane
// from +x towards +z, elevation above that plane.
#pragma once

#include "engine/math/Vector3.h"

namespace Template::Game::Scripts::Essentials {

class SphericalCoord {
 public:
  SphericalCoord() = default;
  SphericalCoord(float radiusValue, float polarValue, float elevationValue)
      : radius(radiusValue), polar(polarValue), elevation(elevationValue) {}

  float radius = 0.0f;
  float polar = 0.0f;
  float elevation = 0.0f;

  Engine::Vector3 Cartesian() const { return SphericalToCartesian(*this); }

  static Engine::Vector3 SphericalToCartesian(const SphericalCoord& coord);
  // x = 0 is read as the smallest positive float, so the polar angle of a point on the z axis is 90.
  static SphericalCoord CartesianToSpherical(Engine::Vector3 v);
  // Each of radius, polar and elevation interpolated with x limited to 0..1.
  static SphericalCoord Lerp(const SphericalCoord& a, const SphericalCoord& b, float x);

 private:
  static SphericalCoord ToRad(const SphericalCoord& source);
  static SphericalCoord ToDeg(const SphericalCoord& source);
};

}  // namespace Template::Game::Scripts::Essentials
