/*
 * Starts and stops SDL, and owns a window with its OpenGL 3.3 core context and the Dear ImGui
 * backends attached to it. Construction tries a multisampled window first and a plain one second,
 * then sets up ImGui on whichever worked. Destruction undoes this in reverse, as the ImGui
 * backends need the context and window still alive.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>

#include "engine/window/DisplayCheck.h"

namespace Engine {

namespace {
// SDL_GetError holds the latest SDL message, so call this right after the failing call, before
// other SDL calls can replace it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

Window::SdlSession::SdlSession() {
  // Touches arrive as touches; no made-up mouse events on top of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    Fail("SDL could not start its video subsystem");
  }
  if (const auto reason = DisplayCheck::AfterStart(SDL_GetCurrentVideoDriver())) {
    // The destructor does not run for an object whose constructor throws, so SDL is shut down here
    // by hand.
    SDL_Quit();
    throw NoDisplay(DisplayCheck::Message(*reason));
  }
}

Window::SdlSession::~SdlSession() {
  SDL_Quit();
}

Window::Window(const std::string& title, int width, int height) {
  // SDL reads these attributes when the window and context are created, so they must be set
  // beforehand.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampled edges where the display offers them; a display without multisampled visuals gets a plain
  // context rather than no window.
  for (const int samples : {MultisampleCount, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
      continue;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context != nullptr) {
      break;
    }
    // The sample settings are fixed at window creation, so the next attempt needs a new window.
    // Clearing the pointer lets the check after the loop catch both kinds of failure.
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
  if (_window == nullptr) {
    Fail("SDL could not open a window with an OpenGL 3.3 core context");
  }
  SDL_GL_MakeCurrent(_window, _context);
  int buffers = 0;
  int samples = 0;
  // Asks what the context really got, which can differ from what was requested.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  _samples = buffers > 0 ? samples : 0;
  // An interval of 0 makes Swap return without waiting for the display's vertical refresh.
  SDL_GL_SetSwapInterval(0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Without a file name ImGui neither loads nor saves its window layout on disk.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(_window, _context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  _imgui = true;
}

Window::~Window() {
  if (_imgui) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
}

int Window::PixelWidth() const {
  int w = 0;
  int h = 0;
  // On high-density displays the drawable has more pixels than the window has points, so the
  // window size would not do.
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int Window::PixelHeight() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

void Window::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace Engine
