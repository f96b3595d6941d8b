/*
 * Samples keyed colour and alpha tracks at a given time. The constructor sorts both lists once by
 * time, which the binary search in Blend relies on. Evaluate then samples each track on its own
 * and joins the results into one colour.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

// The keys around `time` and how far between them it lies; `value(key)` reads a key's value.
template <typename Key, typename Value>
auto Blend(const std::vector<Key>& keys, float time, Value value) {
  // Needs at least one key, which Evaluate checks first. With these two ends handled, the search
  // below finds a key that has another before it.
  if (time <= keys.front().Time) {
    return value(keys.front());
  }
  if (time >= keys.back().Time) {
    return value(keys.back());
  }
  // Picks the first key later than `time`. With keys at 0, 0.5, 0.5 and 1, time 0.5 blends from
  // the second 0.5 key, giving a hard step there.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.Time; });
  const Key& b = *after;
  const Key& a = *(after - 1);
  const float span = b.Time - a.Time;
  const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
  return value(a) + (value(b) - value(a)) * t;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : _colors(std::move(colors)), _alphas(std::move(alphas)) {
  // A stable sort keeps keys of equal time in the order given, which decides the direction of a
  // hard step.
  std::stable_sort(_colors.begin(), _colors.end(),
                   [](const auto& a, const auto& b) { return a.Time < b.Time; });
  std::stable_sort(_alphas.begin(), _alphas.end(),
                   [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

Gradient Gradient::Between(const Color& from, const Color& to) {
  return Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

Color Gradient::Evaluate(float time) const {
  Color c = Color::White();
  if (!_colors.empty()) {
    c = Blend(_colors, time,
              [](const GradientColorKey& k) { return Color(k.Color.r, k.Color.g, k.Color.b, 1.0f); });
  }
  c.a = _alphas.empty() ? 1.0f : Blend(_alphas, time, [](const GradientAlphaKey& k) { return k.Alpha; });
  return c;
}

}  // namespace Engine
