// Textures painted in code, so that a scene needs no image files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

// A width × height texture whose pixel (x, y) is `paint(u, v, x, y)`, with (u, v) the pixel centre's
// texture coordinates (rows from the bottom).
template <typename Paint>
std::shared_ptr<Texture> MakeTexture(const std::string& name, int width, int height, Paint paint) {
  auto texture = std::make_shared<Texture>(name, width, height);
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(paint((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(height), x, y));
    }
  }
  texture->SetPixels(std::move(pixels));
  return texture;
}

// A fixed pseudo-random value in 0..1 for an integer cell, for grain that is the same on every run.
inline float Grain(int x, int y) {
  auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

}  // namespace Engine
