#include "engine/render/Texture.h"

#include <stdexcept>

namespace Engine {

void Texture::SetPixels(std::vector<Color> pixels) {
  if (pixels.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
    throw std::invalid_argument("Texture '" + _name + "' takes " + std::to_string(_width * _height) +
                                " pixels, not " + std::to_string(pixels.size()));
  }
  _pixels = std::move(pixels);
  ++_revision;
}

}  // namespace Engine
