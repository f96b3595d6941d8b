// The page's canvas with a WebGL2 context and Dear ImGui set up on it: sized each frame to its box on the
// page times devicePixelRatio, so that it draws at the screen's real pixels. Closes everything in reverse.
#pragma once

#include <emscripten/html5_webgl.h>

namespace Engine::Web {

class WebCanvas {
 public:
  // Throws std::runtime_error when the browser gives no WebGL2 context.
  explicit WebCanvas(const char* selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Matches the drawing buffer to the canvas's box on the page; returns whether its size changed.
  bool FitToPage();
  const char* Selector() const { return _selector; }
  // The drawing buffer in pixels (what GL draws into and what Screen reports).
  int PixelWidth() const { return _width; }
  int PixelHeight() const { return _height; }
  // Device pixels per CSS pixel.
  double PixelRatio() const { return _ratio; }

 private:
  const char* _selector;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
  int _width = 0;
  int _height = 0;
  double _ratio = 1.0;
};

}  // namespace Engine::Web
