// GL textures made on first use: from a texture's own pixels, or from a PNG under assets/sprites/ named
// after it. Every texture is stored bottom row first (GL's order).
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

class Texture;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when there is no image for it (drawn as its colour alone).
  unsigned Get(const Texture& texture);
  unsigned GetByName(const std::string& name);

 private:
  struct Entry {
    unsigned Id = 0;
    std::uint64_t Revision = 0;
  };
  unsigned LoadFile(const std::string& name);
  std::map<const Texture*, Entry> _owned;
  std::map<std::string, unsigned> _files;
};

}  // namespace Engine
