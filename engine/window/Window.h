// An SDL window with an OpenGL 3.3 core context (multisampled when the display can) and Dear ImGui set up on
// it; closes everything in reverse.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class Window {
 public:
  // Throws NoDisplay when SDL can only start a driver that shows nothing.
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return _window; }
  // The drawable size in pixels (what GL draws into and what Screen reports).
  int PixelWidth() const;
  int PixelHeight() const;
  void Swap();
  // Samples per pixel of the context's frame buffer; 0 when it is not multisampled.
  int Samples() const { return _samples; }

  static constexpr int MultisampleCount = 4;

 private:
  struct SdlSession {
    SdlSession();
    ~SdlSession();
  };
  SdlSession _sdl;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _imgui = false;
  int _samples = 0;
};

}  // namespace Engine
