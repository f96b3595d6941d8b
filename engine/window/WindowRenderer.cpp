/*
 * Draws one frame of the attached window: scene first, UI over it, debug console last, then an
 * optional capture. Attach builds a texture cache and the two renderers that share it, Detach
 * drops them, and OnRender returns at once while no window is attached.
 */
#include "engine/window/WindowRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/app/Runtime.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/DebugConsole.h"
#include "engine/window/DebugConsoleView.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TextureCache.h"
#include "engine/window/UiRenderer.h"
#include "engine/window/Window.h"

namespace Engine {

WindowRenderer::WindowRenderer(Runtime& runtime) : _runtime(runtime) {}
WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::Attach(Window& window) {
  _window = &window;
  _runtime.Module<RenderModule>().SetPresented(true);
  _textures = std::make_unique<TextureCache>();
  _ui = std::make_unique<UiRenderer>(*_textures);
  _scene = std::make_unique<SceneRenderer>(*_textures);
}

void WindowRenderer::Detach() {
  if (RenderModule* model = _runtime.FindModule<RenderModule>()) {
    model->SetPresented(false);
  }
  // Both renderers were built on the texture cache, so they go before it.
  _scene.reset();
  _ui.reset();
  _textures.reset();
  _window = nullptr;
}

void WindowRenderer::OnRender() {
  if (_window == nullptr) {
    return;
  }
  _textures->DropExpired();
  const int width = _window->PixelWidth();
  const int height = _window->PixelHeight();
  _scene->Draw(_runtime.FindModule<RenderModule>(), width, height);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  // Turns pixels into ImGui's points: a framebuffer scale of 2 gives 0.5, and a scale of zero or
  // less falls back to 1.
  const float sx = io.DisplayFramebufferScale.x > 0.0f ? 1.0f / io.DisplayFramebufferScale.x : 1.0f;
  const float sy = io.DisplayFramebufferScale.y > 0.0f ? 1.0f / io.DisplayFramebufferScale.y : 1.0f;
  ImDrawList& background = *ImGui::GetBackgroundDrawList();
  _ui->SetScreen(sx, sy, static_cast<float>(height));
  _ui->Draw(background);
  DebugConsoleView::Draw(DebugConsole::Instance());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  if (_capture) {
    // The request is cleared before the write, so a write that throws is not tried again next
    // frame.
    const std::filesystem::path file = *_capture;
    _capture.reset();
    Screenshot::WriteBackBuffer(file, width, height);
  }
}

}  // namespace Engine
