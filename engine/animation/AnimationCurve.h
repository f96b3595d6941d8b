// A curve of keys (time, value, tangents) evaluated with cubic Hermite segments, clamped outside its keys.
#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
  float Time = 0.0f;
  float Value = 0.0f;
  // Slopes (value per second) on the left and the right of the key; an infinite tangent makes a step.
  float InTangent = 0.0f;
  float OutTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value) : Time(time), Value(value) {}
  constexpr Keyframe(float time, float value, float inTangent, float outTangent)
      : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}
  constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: an S from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Inserts a key in time order and returns its index, or -1 when a key already sits at that time.
  // The new key gets smooth tangents (as SmoothTangents(index, 0)).
  int AddKey(float time, float value);
  // Inserts a key with its own tangents; -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // Replaces the key at `index` (re-sorting); returns its new index. Throws std::out_of_range.
  int MoveKey(int index, const Keyframe& key);
  // Throws std::out_of_range.
  void RemoveKey(int index);

  // Sets both tangents of a key from its neighbouring segment slopes: weight 0 takes their mean,
  // -1 the incoming slope, +1 the outgoing one (values in between blend). An end key takes the slope of
  // its only segment; a lone key gets flat tangents. Throws std::out_of_range.
  void SmoothTangents(int index, float weight);

  // The value at `time`; the first key's value before it, the last key's after it, 0 with no keys.
  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }

  const std::vector<Keyframe>& Keys() const { return _keys; }
  int Length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const;
  // Time of the last key minus time of the first, 0 with fewer than two keys.
  float Duration() const;

 private:
  void CheckIndex(int index) const;
  std::vector<Keyframe> _keys;
};

}  // namespace Engine
