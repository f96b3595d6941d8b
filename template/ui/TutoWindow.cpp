/*
 * Finds the hint once in Init and then switches it and the camera together. Both are optional.
 * Each hook ends by reporting the new state to WindowImpl in the same call.
 */
#include "template/ui/TutoWindow.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace ZNV::PrototypeTemplate {

namespace {

// The first component of `object` or its active children (depth first) that implements ITutoUI.
Engine::Component* FindTuto(const Engine::GameObject& object) {
  // An object's own components come before its children's, so a hint on the window itself wins.
  for (const auto& component : object.Components()) {
    if (dynamic_cast<ITutoUI*>(component.get()) != nullptr) {
      return component.get();
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const Engine::GameObject& child = object.Child(i);
    if (!child.ActiveInHierarchy()) {
      continue;
    }
    if (Engine::Component* found = FindTuto(child)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

void TutoWindow::Init() {
  // Leaves the initial Opening state, in which Open would be ignored.
  WindowClosed();
  _tuto = Engine::Ref<Engine::Component>(FindTuto(GetGameObject()));
}

ITutoUI* TutoWindow::Tuto() const {
  return dynamic_cast<ITutoUI*>(_tuto.Get());
}

void TutoWindow::OpenInternal() {
  if (Engine::Camera* camera = _camera.Get()) {
    const int w = Engine::Screen::Width();
    const int h = Engine::Screen::Height();
    Engine::Transform& t = camera->GetTransform();
    // On a 1080 x 1920 screen the camera goes to (540, 960) with size 960, so it sees y from 0 to
    // 1920.
    t.SetPosition({static_cast<float>(w / 2), static_cast<float>(h / 2), t.Position().z});
    camera->SetOrthographicSize(static_cast<float>(h / 2));
    camera->SetEnabled(true);
  }
  if (ITutoUI* tuto = Tuto()) {
    tuto->Show();
  }
  WindowOpened();
}

void TutoWindow::CloseInternal() {
  if (Engine::Camera* camera = _camera.Get()) {
    camera->SetEnabled(false);
  }
  if (ITutoUI* tuto = Tuto()) {
    tuto->Hide();
  }
  WindowClosed();
}

}  // namespace ZNV::PrototypeTemplate
