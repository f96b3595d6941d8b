/*
 * Holds the helpers that are not inline in the header; both IsBetween overloads forward to one
 * template, so floats and integers follow the same boundary rules.
 */
#include "template/ambience/props/ExtensionUtils.h"

#include <algorithm>

namespace {

template <typename T>
bool Between(T value, T min, T max, bool includeMin, bool includeMax) {
  if (value < min || value > max) {
    return false;
  }
  if (value == min && !includeMin) {
    return false;
  }
  // When min equals max the value needs both flags: 5 in the range 5 to 5 with only includeMin
  // gives false.
  return value != max || includeMax;
}

}  // namespace

bool ExtensionUtils::IsBetween(float value, float min, float max, bool includeMin, bool includeMax) {
  return Between(value, min, max, includeMin, includeMax);
}

bool ExtensionUtils::IsBetween(std::int32_t value, std::int32_t min, std::int32_t max, bool includeMin,
                               bool includeMax) {
  return Between(value, min, max, includeMin, includeMax);
}

std::string ExtensionUtils::RemoveWhitespace(const std::string& input) {
  std::string result = input;
  std::erase(result, 's');
  return result;
}

float ExtensionUtils::GetPathLength(const std::vector<Engine::Vector3>& corners) {
  float length = 0.0f;
  // Starting at 1 pairs each corner with the one before it and avoids size() - 1, which would wrap
  // on an empty list.
  for (std::size_t i = 1; i < corners.size(); ++i) {
    length += Engine::Vector3::Distance(corners[i - 1], corners[i]);
  }
  return length;
}
