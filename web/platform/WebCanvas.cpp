#include "web/platform/WebCanvas.h"

#include <algorithm>

#include <backends/imgui_impl_opengl3.h>
#include <emscripten/html5.h>
#include <imgui.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine::Web {

WebCanvas::WebCanvas(const char* selector) : _selector(selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // The page's tests read the drawn frame back from the canvas after it was shown.
  attributes.preserveDrawingBuffer = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  _context = emscripten_webgl_create_context(selector, &attributes);
  if (_context <= 0) {
    throw std::runtime_error(std::string("This browser gives the canvas no WebGL2 context (") +
                             std::to_string(_context) + ")");
  }
  emscripten_webgl_make_context_current(_context);
  FitToPage();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplOpenGL3_Init("#version 300 es");
}

WebCanvas::~WebCanvas() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  emscripten_webgl_destroy_context(_context);
}

bool WebCanvas::FitToPage() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(_selector, &cssWidth, &cssHeight);
  // At most two drawing-buffer pixels to a CSS pixel: a phone at three would have every frame fill 2.25
  // times the pixels for a sharpness hardly seen at arm's length. Touches map through the same ratio.
  _ratio = std::min(emscripten_get_device_pixel_ratio(), 2.0);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * _ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * _ratio)));
  if (width == _width && height == _height) {
    return false;
  }
  _width = width;
  _height = height;
  emscripten_set_canvas_element_size(_selector, width, height);
  return true;
}

}  // namespace Engine::Web
