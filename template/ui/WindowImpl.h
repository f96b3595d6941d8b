// The base of every window: the visibility state machine and the handling of the window's canvas and
// canvas group. Deriving windows supply the animations (OpenInternal, CloseInternal) and end each one with
// WindowOpened or WindowClosed.
//
//   Closed  --Open()-->          Opening   canvas on; OpenInternal()
//   Opening --WindowOpened()-->  Opened    group interactable, blocks ray casts
//   Opening, Opened --Close()--> Closing   group not interactable, lets ray casts through; CloseInternal()
//   Closing --WindowClosed()-->  Closed    canvas off, group component off
//
// WindowOpened and WindowClosed may also be called directly (a window's Init sets its first state that
// way). A window starts in Opening until then: Open() is ignored, Close() works. Calls in the wrong state
// are ignored silently. Open() enables the canvas again, never the canvas group component.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "template/ui/IWindow.h"

namespace ZNV::PrototypeTemplate {

class WindowImpl : public Engine::Behaviour, public IWindow {
 public:
  WindowEvents& OnVisibilityStatusChanged() override { return _onVisibilityStatusChanged; }
  WindowVisibilityStatus VisibilityStatus() const override { return _visibilityStatus; }
  void Open() override;
  void Close() override;

  // canvas: drawn only while the window is not Closed. canvasGroup: makes the whole window interactable
  // (and block ray casts) only once it is Opened.
  void WireWindow(Engine::Canvas& canvas, Engine::CanvasGroup& canvasGroup);
  Engine::Canvas* GetCanvas() const { return _canvas.Get(); }
  Engine::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

 protected:
  WindowImpl() = default;

  // Runs the open animation and calls WindowOpened at its end; the base form calls it at once.
  virtual void OpenInternal() { WindowOpened(); }
  // Runs the close animation and calls WindowClosed at its end; the base form calls it at once.
  virtual void CloseInternal() { WindowClosed(); }

  // Ends an opening: group interactable and blocking ray casts; status Opened.
  void WindowOpened();
  // Ends a closing: canvas and canvas group component disabled; status Closed.
  void WindowClosed();
  // WindowOpened when `opening`, else WindowClosed.
  void EndTransition(bool opening);
  // EndTransition(opening) as the completion of an animation. The animations target the window's own
  // rectangles, so they end silently with the window's tree; when only this component is destroyed they
  // run on, and the callback, which holds the window as a checked handle, then does nothing.
  std::function<void()> EndTransitionLater(bool opening);

  // For the tweened windows: ends, without completing them, every animation carrying this window's
  // object as identity. Every window animation is made with SetId(GetGameObject()).
  void StopAnimations();

 private:
  void SetStatus(WindowVisibilityStatus status);

  WindowEvents _onVisibilityStatusChanged;
  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Ref<Engine::CanvasGroup> _canvasGroup;
  WindowVisibilityStatus _visibilityStatus = WindowVisibilityStatus::Opening;
};

}  // namespace ZNV::PrototypeTemplate
