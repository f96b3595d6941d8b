// Textures as named handles with a size and, optionally, their pixels (row by row from the bottom);
// and sprites, a named region of a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class Texture {
 public:
  explicit Texture(std::string name, int width = 0, int height = 0);
  // A copy is another texture, with its own id.
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  // Unique among the textures of the process, never reused, so that a renderer can key its copies by it.
  std::uint64_t Id() const { return _id; }
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Empty when the texture is only a handle (its image lives in a file the renderer loads).
  const std::vector<Color>& Pixels() const { return _pixels; }
  // Takes width × height pixels; throws std::invalid_argument on another count.
  void SetPixels(std::vector<Color> pixels);
  // Counts changes, so that a renderer knows when to upload again.
  std::uint64_t Revision() const { return _revision; }

 private:
  std::uint64_t _id;
  std::string _name;
  int _width;
  int _height;
  std::vector<Color> _pixels;
  std::uint64_t _revision = 0;
};

struct Sprite {
  std::string Name;
  std::shared_ptr<Texture> SourceTexture;
  float PixelsPerUnit = 100.0f;
};

}  // namespace Engine
