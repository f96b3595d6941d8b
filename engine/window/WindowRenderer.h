// The windowed runner's drawing, in the frame loop's rendering phase: the 3D scene, then the UI model through
// ImGui draw lists, then the debug console; optionally the finished frame as a PNG.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/run/RuntimeModule.h"

namespace Engine {

class Runtime;
class Window;
class UiRenderer;
class SceneRenderer;
class TextureCache;

class WindowRenderer final : public RuntimeModule {
 public:
  explicit WindowRenderer(Runtime& runtime);
  ~WindowRenderer() override;

  // Draws into `window` from now on (until Detach).
  void Attach(Window& window);
  void Detach();
  // The next frame drawn is also written to `file`.
  void CaptureNextFrame(std::filesystem::path file) { _capture = std::move(file); }

  ModuleSlot Slot() const override { return ModuleSlot::WindowRenderer; }
  void OnRender() override;

 private:
  Runtime& _runtime;
  Window* _window = nullptr;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<UiRenderer> _ui;
  std::unique_ptr<SceneRenderer> _scene;
  std::optional<std::filesystem::path> _capture;
};

}  // namespace Engine
