#include "engine/window/Screenshot.h"

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/window/Gl.h"

namespace Engine {

namespace {
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

void Screenshot::WriteBackBuffer(const std::filesystem::path& file, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Opaque: the alpha of the frame buffer is not part of the picture.
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    pixels[i] = 255;
  }
  std::string png;
  // GL rows start at the bottom.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png_to_func(Append, &png, width, height, 4, pixels.data(), width * 4) == 0) {
    throw FileError("could not encode the screenshot for " + file.string());
  }
  Files::WriteAtomic(file, png);
}

}  // namespace Engine
