/*
 * Hands out GL texture ids, uploading an image when it is first asked for. A texture with pixels
 * is looked up in _owned by its id and uploaded again when its revision changes; one without
 * pixels goes by name through _files to a PNG. The cache owns these GL textures, so its calls,
 * destruction included, need the GL context to be current.
 */
#include "engine/window/TextureCache.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/window/Gl.h"

namespace Engine {

namespace {

unsigned Upload(int width, int height, const unsigned char* rgba) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // There are no mipmaps, and GL's default minifying filter would need them for the texture to be
  // complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextureCache::~TextureCache() {
  for (const auto& [texture, entry] : _owned) {
    glDeleteTextures(1, &entry.Id);
  }
  for (const auto& [name, id] : _files) {
    if (id != 0) {
      glDeleteTextures(1, &id);
    }
  }
}

unsigned TextureCache::Get(const std::shared_ptr<const Texture>& source) {
  const Texture& texture = *source;
  if (texture.Pixels().empty()) {
    return GetByName(texture.Name());
  }
  auto it = _owned.find(texture.Id());
  if (it != _owned.end() && it->second.Revision == texture.Revision()) {
    return it->second.Id;
  }
  std::vector<unsigned char> rgba;
  rgba.reserve(texture.Pixels().size() * 4);
  for (const Color& c : texture.Pixels()) {
    rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  }
  // The old copy is deleted here, so an id from an earlier Get must not be kept past a change of
  // the pixels.
  if (it != _owned.end()) {
    glDeleteTextures(1, &it->second.Id);
  }
  const unsigned id = Upload(texture.Width(), texture.Height(), rgba.data());
  _owned[texture.Id()] = {id, texture.Revision(), source};
  return id;
}

void TextureCache::DropExpired() {
  std::erase_if(_owned, [](const auto& item) {
    const Entry& entry = item.second;
    if (!entry.Source.expired()) {
      return false;
    }
    glDeleteTextures(1, &entry.Id);
    return true;
  });
}

unsigned TextureCache::GetByName(const std::string& name) {
  if (const auto it = _files.find(name); it != _files.end()) {
    return it->second;
  }
  const unsigned id = LoadFile(name);
  // A failed load is stored as 0 as well, so a missing file is tried and warned about once.
  _files.emplace(name, id);
  return id;
}

unsigned TextureCache::LoadFile(const std::string& name) {
  const std::filesystem::path file = Assets::Root() / "sprites" / (name + ".png");
  int w = 0;
  int h = 0;
  int channels = 0;
  // This stb setting is global; it is put back after the load so that other image loads are not
  // flipped.
  stbi_set_flip_vertically_on_load(1);
  // The 4 makes stb deliver RGBA whatever the file holds, as Upload expects.
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  stbi_set_flip_vertically_on_load(0);
  if (pixels == nullptr) {
    Log::Warning("texture '" + name + "' not found at " + file.string() + "; drawn as its colour");
    return 0;
  }
  const unsigned id = Upload(w, h, pixels);
  stbi_image_free(pixels);
  return id;
}

}  // namespace Engine
