#pragma once

#include <functional>
#include <memory>
#include <string>

namespace TestSupport {

// One pixel of a screenshot, alpha left out.
struct Rgb {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

// Frees pixels the image loader handed out.
struct ImageFree {
  void operator()(unsigned char* pixels) const;
};

// A screenshot as rows of RGBA bytes from the top left; Data is null when the file could not be read.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<unsigned char, ImageFree> Data;

  // x, y from the top left.
  Rgb At(int x, int y) const;
  // How many pixels in [x0, x1) x [y0, y1) pass `test`.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
};

// Reads a PNG (or any format the loader knows) as RGBA.
Picture LoadPicture(const std::string& file);

}  // namespace TestSupport
