/*
 * Renders a frame in two layers, the 3D scene first and the ImGui-drawn UI over it, both sized
 * from the canvas's pixel dimensions. Attach builds the two drawers around one shared texture
 * cache, OnRender uses them, and Detach drops them again. Without an attached canvas OnRender does
 * nothing. An ImGui context and its OpenGL backend must exist by the time it runs.
 */
#include "web/platform/WebRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/app/Runtime.h"
#include "engine/render/RenderModule.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/TextureCache.h"
#include "engine/window/UiRenderer.h"
#include "web/platform/WebCanvas.h"

namespace Engine::Web {

WebRenderer::WebRenderer(Runtime& runtime) : _runtime(runtime) {}
WebRenderer::~WebRenderer() = default;

void WebRenderer::Attach(WebCanvas& canvas) {
  _canvas = &canvas;
  // The page draws the model: scenery that only shows on screen (the people's look, the stadium) is built.
  _runtime.Module<RenderModule>().SetPresented(true);
  _textures = std::make_unique<TextureCache>();
  _ui = std::make_unique<UiRenderer>(*_textures);
  _scene = std::make_unique<SceneRenderer>(*_textures);
}

void WebRenderer::Detach() {
  // The lookup may yield null, so detaching also works without a render model.
  if (RenderModule* model = _runtime.FindModule<RenderModule>()) {
    model->SetPresented(false);
  }
  // Both drawers were built on the texture cache, so they go before it.
  _scene.reset();
  _ui.reset();
  _textures.reset();
  _canvas = nullptr;
}

void WebRenderer::OnRender() {
  if (_canvas == nullptr) {
    return;
  }
  _textures->DropExpired();
  const int width = _canvas->PixelWidth();
  const int height = _canvas->PixelHeight();
  _scene->Draw(_runtime.FindModule<RenderModule>(), width, height);

  // ImGui works in the drawing buffer's pixels here: one point is one pixel.
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  const double step = _runtime.FrameSeconds();
  // ImGui needs a positive time step, so a step of 0 becomes 1/60 s.
  io.DeltaTime = step > 0.0 ? static_cast<float>(step) : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  _ui->SetScreen(1.0f, 1.0f, static_cast<float>(height));
  // The background list belongs to the current ImGui frame, so it is fetched only after NewFrame.
  _ui->Draw(*ImGui::GetBackgroundDrawList());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Engine::Web
