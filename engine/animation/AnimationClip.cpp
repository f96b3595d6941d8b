/*
 * Builds a clip through chained calls; SetCurve stretches the length but AddEvent does not, so an
 * event past the end of a non-looping clip never fires.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  if (curve.Length() > 0) {
    Length = std::max(Length, curve.Keys().back().Time);
  }
  Curves.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
  Events.push_back({time, std::move(function)});
  return *this;
}

}  // namespace Engine
