// Whether two textures hold the same pixels, float for float: for paintings sped up by reusing work,
// checked against painting each pixel on its own.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/render/Texture.h"

namespace TestSupport {

inline ::testing::AssertionResult SamePixels(const Engine::Texture& actual, const Engine::Texture& expected) {
  // Both sizes are compared before any indexing, because the loop below reads the two pixel arrays
  // with one shared index.
  if (actual.Name() != expected.Name() || actual.Width() != expected.Width() ||
      actual.Height() != expected.Height() || actual.Pixels().size() != expected.Pixels().size()) {
    return ::testing::AssertionFailure() << actual.Name() << " " << actual.Width() << " x " << actual.Height()
                                         << " with " << actual.Pixels().size() << " pixels, expected "
                                         << expected.Name() << " " << expected.Width() << " x "
                                         << expected.Height() << " with " << expected.Pixels().size();
  }
  // The loop runs to the end instead of stopping at the first mismatch, so the failure tells one
  // stray pixel from a wholly different picture.
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < expected.Pixels().size(); ++i) {
    const Engine::Color& a = actual.Pixels()[i];
    const Engine::Color& b = expected.Pixels()[i];
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
      // The index is kept at the first difference alone: mismatches at 5 and 9 leave it at 5 and
      // the count at 2.
      first = differing++ == 0 ? i : first;
    }
  }
  if (differing == 0) {
    return ::testing::AssertionSuccess();
  }
  // Pixels lie row by row, so at width 4 index 6 is x 2, y 1.
  const auto width = static_cast<std::size_t>(expected.Width());
  return ::testing::AssertionFailure() << actual.Name() << ": " << differing << " pixels differ, the first at x "
                                       << first % width << ", y " << first / width;
}

}  // namespace TestSupport
