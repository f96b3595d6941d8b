#include "engine/window/WindowRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/ui/DebugConsole.h"
#include "engine/window/DebugConsoleView.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/UiRenderer.h"
#include "engine/window/Window.h"

namespace Engine {

WindowRenderer::WindowRenderer(Runtime& runtime) {
  (void)runtime;
}
WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::Attach(Window& window) {
  _window = &window;
  _ui = std::make_unique<UiRenderer>();
  _scene = std::make_unique<SceneRenderer>();
}

void WindowRenderer::Detach() {
  _scene.reset();
  _ui.reset();
  _window = nullptr;
}

void WindowRenderer::OnRender() {
  if (_window == nullptr) {
    return;
  }
  const int width = _window->PixelWidth();
  const int height = _window->PixelHeight();
  _scene->Draw(width, height);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  const float sx = io.DisplayFramebufferScale.x > 0.0f ? 1.0f / io.DisplayFramebufferScale.x : 1.0f;
  const float sy = io.DisplayFramebufferScale.y > 0.0f ? 1.0f / io.DisplayFramebufferScale.y : 1.0f;
  _ui->Draw(*ImGui::GetBackgroundDrawList(), sx, sy, static_cast<float>(height));
  DebugConsoleView::Draw(DebugConsole::Instance());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

  if (_capture) {
    const std::filesystem::path file = *_capture;
    _capture.reset();
    Screenshot::WriteBackBuffer(file, width, height);
  }
}

}  // namespace Engine
