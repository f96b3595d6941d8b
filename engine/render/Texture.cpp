/*
 * Gives each texture object an id for its whole life and a revision that grows when its content is
 * replaced.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {

// Relaxed ordering is enough, since only the uniqueness of the number matters.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : _id(NextId()), _name(std::move(name)), _width(width), _height(height) {}

Texture::Texture(const Texture& other)
    : _id(NextId()),
      _name(other._name),
      _width(other._width),
      _height(other._height),
      _pixels(other._pixels),
      _revision(other._revision) {}

// Keeps this texture's id. The revision rises above both: 3 here and 5 in the other give 6.
Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    _name = other._name;
    _width = other._width;
    _height = other._height;
    _pixels = other._pixels;
    // This texture's uploaded image is out of date.
    _revision = std::max(_revision, other._revision) + 1;
  }
  return *this;
}

void Texture::SetPixels(std::vector<Color> pixels) {
  // Widened before multiplying, so a large size can't overflow int. A rejected call leaves pixels
  // and revision unchanged.
  if (pixels.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
    throw std::invalid_argument("Texture '" + _name + "' takes " + std::to_string(_width * _height) +
                                " pixels, not " + std::to_string(pixels.size()));
  }
  _pixels = std::move(pixels);
  ++_revision;
}

}  // namespace Engine
