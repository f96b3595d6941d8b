/*
 * Stores keys sorted by time and interpolates between them. The constructors sort once, and later
 * edits find their place by binary search, which relies on that order, as does Evaluate. The
 * factories set the tangents that give a segment its shape, while SmoothTangents derives them from
 * the neighbouring keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
  return a.Time < b.Time;
}

float Slope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.Time - a.Time;
  // Keys passed to a constructor or moved may share a time; a flat slope avoids dividing by zero.
  return dt != 0.0f ? (b.Value - a.Value) / dt : 0.0f;
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // The stable sort leaves keys with equal times in the order they were given.
  std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) {
    return AnimationCurve{Keyframe(t0, v0)};
  }
  const float slope = (v1 - v0) / (t1 - t0);
  // The inner tangents equal the chord's slope, which makes the cubic a straight line: (0, 0) to
  // (2, 10) gives 5 on both.
  return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) {
    return AnimationCurve{Keyframe(t0, v0)};
  }
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

// Smooths just the new key; its neighbours keep the tangents they had.
int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe(time, value));
  if (index >= 0) {
    SmoothTangents(index, 0.0f);
  }
  return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
  if (at != _keys.end() && at->Time == key.Time) {
    return -1;
  }
  const auto inserted = _keys.insert(at, key);
  return static_cast<int>(inserted - _keys.begin());
}

// Unlike AddKey, this accepts a time that is already taken and puts the moved key ahead of the one
// there.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  CheckIndex(index);
  _keys.erase(_keys.begin() + index);
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
  const auto inserted = _keys.insert(at, key);
  return static_cast<int>(inserted - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  CheckIndex(index);
  _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  CheckIndex(index);
  Keyframe& key = _keys[static_cast<std::size_t>(index)];
  const bool hasPrevious = index > 0;
  const bool hasNext = index + 1 < Length();
  float tangent = 0.0f;
  if (hasPrevious && hasNext) {
    const float in = Slope(_keys[static_cast<std::size_t>(index - 1)], key);
    const float out = Slope(key, _keys[static_cast<std::size_t>(index + 1)]);
    const float w = std::clamp(weight, -1.0f, 1.0f);
    // With slopes 2 in and 4 out, weight 0 gives 3 and weight 0.5 gives (0.5 * 2 + 1.5 * 4) / 2 =
    // 3.5.
    tangent = ((1.0f - w) * in + (1.0f + w) * out) * 0.5f;
  } else if (hasPrevious) {
    tangent = Slope(_keys[static_cast<std::size_t>(index - 1)], key);
  } else if (hasNext) {
    tangent = Slope(key, _keys[static_cast<std::size_t>(index + 1)]);
  }
  key.InTangent = tangent;
  key.OutTangent = tangent;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) {
    return 0.0f;
  }
  if (time <= _keys.front().Time) {
    return _keys.front().Value;
  }
  if (time >= _keys.back().Time) {
    return _keys.back().Value;
  }
  // The early returns leave a time strictly between the first and last keys, so `next` has a
  // predecessor and is not the end. It also means a.Time <= time < b.Time, so dt is above zero.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.Time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) {
    return a.Value;
  }
  const float dt = b.Time - a.Time;
  const float u = (time - a.Time) / dt;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // Tangents are slopes per second while u runs from 0 to 1, hence the factor dt. With flat
  // tangents from 0 to 10, u = 0.25 gives h01 = 0.15625 and a value of 1.5625.
  return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

const Keyframe& AnimationCurve::operator[](int index) const {
  CheckIndex(index);
  return _keys[static_cast<std::size_t>(index)];
}

float AnimationCurve::Duration() const {
  return _keys.size() < 2 ? 0.0f : _keys.back().Time - _keys.front().Time;
}

void AnimationCurve::CheckIndex(int index) const {
  if (index < 0 || index >= Length()) {
    throw std::out_of_range("Key index " + std::to_string(index) + " is outside the curve's " +
                            std::to_string(Length()) + " keys");
  }
}

}  // namespace Engine
