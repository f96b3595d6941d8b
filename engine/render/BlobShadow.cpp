/*
 * Radius and opacity both derive from one clamped fraction of the fade height.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

namespace Engine {

namespace {
float Rise(float height, float fade) {
  // A fade height of zero or less skips the division and counts as fully risen.
  return fade > 0.0f ? std::clamp(height / fade, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

BlobShadow::BlobShadow(float radius, float strength)
    : Renderer(nullptr), Radius(radius), Strength(strength) {}

float BlobShadow::RadiusAt(float height) const {
  return Radius * (1.0f - 0.5f * Rise(height, FadeHeight));
}

float BlobShadow::StrengthAt(float height) const {
  const float t = 1.0f - Rise(height, FadeHeight);
  // Squared, so halfway up 0.45 becomes 0.1125.
  return Strength * t * t;
}

}  // namespace Engine
