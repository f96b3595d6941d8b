// The tutorial window: shows a hint drawn by its own camera in screen-pixel coordinates. It opens and
// closes at once, without animation.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "template/ui/ITutoUI.h"
#include "template/ui/WindowImpl.h"

namespace ZNV::PrototypeTemplate {

class TutoWindow final : public WindowImpl {
 public:
  // camera: renders the hint; enabled only while the window is open.
  void Wire(Engine::Camera& camera) { _camera = Engine::Ref<Engine::Camera>(camera); }

  // Starts Closed and finds the hint: the first component implementing ITutoUI on the window's object or
  // its active children (there may be none: the window then only switches its camera).
  void Init();

  Engine::Camera* GetCamera() const { return _camera.Get(); }
  // The hint found by Init, or nullptr.
  ITutoUI* Tuto() const;

 protected:
  // Places the camera (at the screen's centre in pixels, keeping its z; orthographic size half the screen's
  // height, so one world unit is one pixel), enables it, shows the hint, then WindowOpened.
  void OpenInternal() override;
  // Disables the camera, hides the hint, then WindowClosed.
  void CloseInternal() override;

 private:
  Engine::Ref<Engine::Camera> _camera;
  Engine::Ref<Engine::Component> _tuto;
};

}  // namespace ZNV::PrototypeTemplate
