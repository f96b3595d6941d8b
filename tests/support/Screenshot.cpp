/*
 * Loads image files into RGBA pixels and lets tests read or count them.
 */
#include "tests/support/Screenshot.h"

#include <stb_image.h>

#include <cstddef>

namespace TestSupport {

void ImageFree::operator()(unsigned char* pixels) const {
  stbi_image_free(pixels);
}

Rgb Picture::At(int x, int y) const {
  // Four bytes per pixel: with Width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const unsigned char* p =
      Data.get() +
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
  return {p[0], p[1], p[2]};
}

int Picture::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      count += test(At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

Picture LoadPicture(const std::string& file) {
  Picture picture;
  int channels = 0;
  // The final 4 forces RGBA whatever the file holds, which At relies on.
  picture.Data.reset(stbi_load(file.c_str(), &picture.Width, &picture.Height, &channels, 4));
  return picture;
}

}  // namespace TestSupport
