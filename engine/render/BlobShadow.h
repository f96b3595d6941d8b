// A soft round shadow on the ground under its object: drawn where the object's position meets the ground
// height, smaller and fainter the higher the object is above it, gone at FadeHeight. Cheaper than a shadow
// map and enough to show where a body or a ball is over the pitch; nothing of it runs headless.
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class BlobShadow final : public Renderer {
 public:
  BlobShadow(float radius = 0.5f, float strength = 0.45f);

  // Radius and opacity with the object on the ground, in world units and 0..1.
  float Radius;
  float Strength;
  // The height of the ground the shadow lies on, and the height above it at which the shadow has faded out.
  float GroundHeight = 0.0f;
  float FadeHeight = 4.0f;

  // The radius and opacity at a height above the ground: full on it, shrinking to half and fading to
  // nothing at FadeHeight and above.
  float RadiusAt(float height) const;
  float StrengthAt(float height) const;
};

}  // namespace Engine
