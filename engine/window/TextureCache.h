// GL textures made on first use: from a texture's own pixels, or from a PNG under sprites/ of the asset root
// named after it. Every texture is stored bottom row first (GL's order). Copies of textures' own pixels are
// kept by the texture's id while the texture lives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class Texture;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when there is no image for it (drawn as its colour alone).
  unsigned Get(const std::shared_ptr<const Texture>& texture);
  unsigned GetByName(const std::string& name);
  // Deletes the GL copies of textures that no longer exist; once per frame.
  void DropExpired();

 private:
  struct Entry {
    unsigned Id = 0;
    std::uint64_t Revision = 0;
    std::weak_ptr<const Texture> Source;
  };
  unsigned LoadFile(const std::string& name);
  std::unordered_map<std::uint64_t, Entry> _owned;
  std::map<std::string, unsigned> _files;
};

}  // namespace Engine
