// Small static helpers for vectors, colours, ranges and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ExtensionUtils {
 public:
  // Keep some components of a vector and zero the others: XOZ((1, 2, 3)) is (1, 0, 3).
  static Engine::Vector3 XOO(const Engine::Vector3& v) { return {v.x, 0.0f, 0.0f}; }
  static Engine::Vector3 XYO(const Engine::Vector3& v) { return {v.x, v.y, 0.0f}; }
  static Engine::Vector3 XOZ(const Engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
  static Engine::Vector3 OYO(const Engine::Vector3& v) { return {0.0f, v.y, 0.0f}; }
  static Engine::Vector3 OYZ(const Engine::Vector3& v) { return {0.0f, v.y, v.z}; }
  static Engine::Vector3 OOZ(const Engine::Vector3& v) { return {0.0f, 0.0f, v.z}; }
  // The input's y becomes the output's z: XOY((1, 2, 3)) is (1, 0, 2), a 2D point laid on the ground.
  static Engine::Vector3 XOY(const Engine::Vector3& v) { return {v.x, 0.0f, v.y}; }

  // The colour with its alpha replaced by `a`.
  static Engine::Color ToAlpha(const Engine::Color& color, float a) { return {color.r, color.g, color.b, a}; }

  // min <= value <= max, where value == min counts only with includeMin and value == max only with
  // includeMax.
  static bool IsBetween(float value, float min, float max, bool includeMin, bool includeMax);
  static bool IsBetween(std::int32_t value, std::int32_t min, std::int32_t max, bool includeMin,
                        bool includeMax);

  // A new list with the same elements in the same order (elements that are handles stay shared).
  template <typename T>
  static std::vector<T> Copy(const std::vector<T>& source) {
    return std::vector<T>(source.begin(), source.end());
  }

  // Removes every letter "s" from the input (the helper's pattern is that letter, not a whitespace class).
  static std::string RemoveWhitespace(const std::string& input);

  // The length of a path through its corner points, corner to corner; 0 for fewer than two corners.
  static float GetPathLength(const std::vector<Engine::Vector3>& corners);
};
