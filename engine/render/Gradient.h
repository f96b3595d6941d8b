// A colour that changes over 0..1: colour keys and alpha keys, each blended linearly between its
// neighbours and held beyond the first and the last key. Effects use it for a particle's colour over its
// lifetime.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct GradientColorKey {
  // Only the colour's r, g and b count; alpha comes from the alpha keys.
  Engine::Color Color;
  float Time = 0.0f;
};

struct GradientAlphaKey {
  float Alpha = 1.0f;
  float Time = 0.0f;
};

class Gradient {
 public:
  // Opaque white throughout.
  Gradient() = default;
  // Keys in any order; they are kept sorted by time. No colour keys reads as white, no alpha keys as 1.
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // From `from` at 0 to `to` at 1, alpha included.
  static Gradient Between(const Color& from, const Color& to);

  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return _colors; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphas; }

 private:
  std::vector<GradientColorKey> _colors;
  std::vector<GradientAlphaKey> _alphas;
};

}  // namespace Engine
