// The GL copies of textures: kept per texture, not per address, and deleted once the texture is gone.
#include "engine/window/TextureCache.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/platform/BuildSettings.h"
#include "engine/render/Texture.h"
#include "engine/run/RunModules.h"
#include "engine/window/Gl.h"
#include "engine/window/Window.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Engine;

// Reads level 0 back from the GPU, so a GL context must be current. The buffer holds one RGBA
// pixel: a texture larger than 1 x 1 would be written past its end.
std::array<unsigned char, 4> FirstPixel(unsigned id) {
  std::array<unsigned char, 4> rgba{};
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

TEST(TextureCacheTest, AFreedTexturesCopyIsDeletedAndNotHandedToANewOneAtItsAddress) {
  // Declared before the cache and so destroyed after it, which keeps the window alive for as long
  // as the cache holds GL textures.
  Window window("TextureCacheTest", 64, 64);
  TextureCache cache;
  // Both textures live in the same storage, as a freed texture's memory is often reused.
  alignas(Texture) std::array<unsigned char, sizeof(Texture)> storage;
  // The deleter runs the destructor without freeing, as the bytes belong to the local array. One
  // texture can live there at a time, so the red one must be released before the blue one is made.
  const auto make = [&storage](const Color& color) {
    auto* texture = new (storage.data()) Texture("Solid", 1, 1);
    texture->SetPixels({color});
    return std::shared_ptr<const Texture>(texture, [](const Texture* t) { t->~Texture(); });
  };

  std::shared_ptr<const Texture> red = make(Color::Red());
  const unsigned redId = cache.Get(red);
  ASSERT_NE(redId, 0u);
  EXPECT_EQ(cache.Get(red), redId) << "kept while the texture lives";
  cache.DropExpired();
  EXPECT_EQ(glIsTexture(redId), GL_TRUE);
  // This drops the last reference; the copy can be deleted only because the cache does not keep
  // the texture alive itself.
  red.reset();
  cache.DropExpired();
  EXPECT_EQ(glIsTexture(redId), GL_FALSE) << "the freed texture's copy is deleted";

  const std::shared_ptr<const Texture> blue = make(Color::Blue());
  const std::array<unsigned char, 4> expected{0, 0, 255, 255};
  // An entry left over for this address would give red or a deleted id here.
  EXPECT_EQ(FirstPixel(cache.Get(blue)), expected);
}

TEST(TextureCacheTest, ANamedSpriteIsReadFromTheAssetRootTheRunIsGiven) {
  const RunModules run;
  Window window("TextureCacheTest", 64, 64);
  TestSupport::TempDir assets;
  std::filesystem::create_directories(assets / "sprites");
  const std::array<unsigned char, 4> green{0, 255, 0, 255};
  ASSERT_NE(stbi_write_png((assets / "sprites" / "Leaf.png").c_str(), 1, 1, 4, green.data(), 4), 0);
  // The override must come before the first lookup by name, which finds "Leaf" as sprites/Leaf.png
  // under this root.
  ASSERT_TRUE(BuildSettings::Override("AssetsDirectory", assets.Path().string()));
  TextureCache cache;
  const unsigned leaf = cache.GetByName("Leaf");
  const unsigned missing = cache.GetByName("Missing");
  ASSERT_NE(leaf, 0u);
  EXPECT_EQ(FirstPixel(leaf), green);
  EXPECT_EQ(missing, 0u) << "a sprite the root lacks is drawn as its colour";
}

}  // namespace
