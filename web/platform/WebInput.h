// The page's touches, mouse and keys as the engine's input events: each touch a finger (numbered from 0 as
// phones number them), the left mouse button the pointer, positions in drawing-buffer pixels from the
// bottom left. The browser calls back between frames; the events wait in the input system's queue for the
// next frame.
#pragma once

#include <map>

#include "engine/math/Vector2.h"

namespace Engine {
class InputSystem;
}

namespace Engine::Web {

class WebCanvas;

class WebInput {
 public:
  WebInput(const WebCanvas& canvas, InputSystem& input);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // A position in CSS pixels from the canvas's top left, in the engine's pixels.
  Vector2 ToScreen(double x, double y) const;
  // The engine's finger id of the browser's touch `identifier`; a lifted touch frees its id.
  int FingerIdOf(long identifier, bool release);
  InputSystem& Input() { return _input; }

 private:
  const WebCanvas& _canvas;
  InputSystem& _input;
  std::map<long, int> _fingers;
};

}  // namespace Engine::Web
