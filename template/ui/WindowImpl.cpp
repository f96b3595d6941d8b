/*
 * Moves a window between its four states, switching the canvas and input around the animations
 * that deriving classes supply. Open and Close set the intermediate status and start the
 * animation; its completion comes back through EndTransition to set the final one.
 */
#include "template/ui/WindowImpl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace ZNV::PrototypeTemplate {

void WindowImpl::WireWindow(Engine::Canvas& canvas, Engine::CanvasGroup& canvasGroup) {
  _canvas = Engine::Ref<Engine::Canvas>(canvas);
  _canvasGroup = Engine::Ref<Engine::CanvasGroup>(canvasGroup);
}

void WindowImpl::Open() {
  // An Open during Closing is dropped, not queued, so the caller has to wait for Closed.
  if (_visibilityStatus != WindowVisibilityStatus::Closed) {
    return;
  }
  if (Engine::Canvas* canvas = _canvas.Get()) {
    canvas->SetEnabled(true);
  }
  // Set before OpenInternal, whose base form reaches Opened at once; the reverse order would
  // overwrite that with Opening.
  SetStatus(WindowVisibilityStatus::Opening);
  OpenInternal();
}

void WindowImpl::Close() {
  if (_visibilityStatus == WindowVisibilityStatus::Closing ||
      _visibilityStatus == WindowVisibilityStatus::Closed) {
    return;
  }
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
    // Input is cut before the animation starts, so the window takes no clicks while it closes.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  SetStatus(WindowVisibilityStatus::Closing);
  CloseInternal();
}

void WindowImpl::WindowOpened() {
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }
  SetStatus(WindowVisibilityStatus::Opened);
}

void WindowImpl::WindowClosed() {
  if (Engine::Canvas* canvas = _canvas.Get()) {
    canvas->SetEnabled(false);
  }
  if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->SetEnabled(false);
  }
  SetStatus(WindowVisibilityStatus::Closed);
}

void WindowImpl::EndTransition(bool opening) {
  opening ? WindowOpened() : WindowClosed();
}

std::function<void()> WindowImpl::EndTransitionLater(bool opening) {
  return [window = Engine::Ref<WindowImpl>(this), opening] {
    if (WindowImpl* w = window.Get()) {
      w->EndTransition(opening);
    }
  };
}

void WindowImpl::StopAnimations() {
  Engine::Tweens::Kill(GetGameObject(), false);
}

void WindowImpl::SetStatus(WindowVisibilityStatus status) {
  // Stored before raising, so listeners that read VisibilityStatus see the new value. Setting an
  // unchanged status still raises the event.
  _visibilityStatus = status;
  _onVisibilityStatusChanged.Raise(*this);
}

}  // namespace ZNV::PrototypeTemplate
