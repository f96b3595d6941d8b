// The browser's drawing, in the frame loop's rendering phase: the 3D scene, then the UI model through
// ImGui draw lists, into the canvas's WebGL2 context, with the desktop renderer's scene and UI drawers.
// The debug console stays on the desktop.
#pragma once

#include <memory>

#include "engine/run/RuntimeModule.h"

namespace Engine {
class Runtime;
class UiRenderer;
class SceneRenderer;
class TextureCache;
}  // namespace Engine

namespace Engine::Web {

class WebCanvas;

class WebRenderer final : public RuntimeModule {
 public:
  explicit WebRenderer(Runtime& runtime);
  ~WebRenderer() override;

  // Draws into `canvas` from now on (until Detach).
  void Attach(WebCanvas& canvas);
  void Detach();

  ModuleSlot Slot() const override { return ModuleSlot::WindowRenderer; }
  void OnRender() override;

 private:
  Runtime& _runtime;
  WebCanvas* _canvas = nullptr;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<UiRenderer> _ui;
  std::unique_ptr<SceneRenderer> _scene;
};

}  // namespace Engine::Web
