// A clip: curves that drive transform properties of an object and its children, and events at set times.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Engine {

// Local transform values a clip can drive; rotations are local Euler angles in degrees.
enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalRotationX,
  LocalRotationY,
  LocalRotationZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
};

struct AnimationCurveBinding {
  // Child path from the animator's object ("" is the object itself, "Body/Leg" walks children).
  std::string Path;
  AnimatedProperty Property = AnimatedProperty::LocalPositionX;
  AnimationCurve Curve;
};

// Calls the operation bound under `Function` on the animator when playback passes `Time` (seconds).
struct AnimationEvent {
  float Time = 0.0f;
  std::string Function;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false)
      : Name(std::move(name)), Length(length), Loop(loop) {}

  // Adds a driven property; the clip grows to the curve's last key.
  AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  AnimationClip& AddEvent(float time, std::string function);

  std::string Name;
  float Length;
  bool Loop;
  std::vector<AnimationCurveBinding> Curves;
  std::vector<AnimationEvent> Events;
};

}  // namespace Engine
