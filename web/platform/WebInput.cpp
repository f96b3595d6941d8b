/*
 * Turns the browser's touch, mouse and keyboard events on the page into InputEvents queued on the
 * InputSystem. The constructor registers the handlers with `this` as their user pointer, and each
 * handler casts it back to reach the queue, the coordinate conversion and the finger ids.
 * Positions go through ToScreen, which relies on the canvas's current ratio and height. The value
 * a handler returns tells the browser whether to drop its own default action.
 */
#include "web/platform/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "engine/input/InputSystem.h"
#include "web/platform/WebCanvas.h"

namespace Engine::Web {

namespace {

using Kind = InputEvent::Kind;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& web = *static_cast<WebInput*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event lists every touch still on the glass, not just those that caused it; without this
    // check a resting finger would be queued again whenever another one moves.
    if (!t.isChanged) {
      continue;
    }
    const Vector2 at = web.ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        web.Input().Queue(InputEvent::Finger(Kind::TouchDown, web.FingerIdOf(t.identifier, false), at));
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        web.Input().Queue(InputEvent::Finger(Kind::TouchMove, web.FingerIdOf(t.identifier, false), at));
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        // Passing true frees the finger's id once it has been read, so a later touch can use it.
        web.Input().Queue(InputEvent::Finger(Kind::TouchUp, web.FingerIdOf(t.identifier, true), at));
        break;
      default:
        web.Input().Queue(InputEvent::Finger(Kind::TouchCancel, web.FingerIdOf(t.identifier, true), at));
        break;
    }
  }
  // Handled here: no scrolling, zooming or mouse events made up from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto& web = *static_cast<WebInput*>(user);
  const Vector2 at = web.ToScreen(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // A move is queued whether or not a button is down, and is left to the browser as well.
    web.Input().Queue(InputEvent::Pointer(Kind::PointerMove, at));
    return EM_FALSE;
  }
  // Only the main button (0) acts as the pointer; the others keep their browser behaviour, such as
  // the context menu.
  if (e->button != 0) {
    return EM_FALSE;
  }
  web.Input().Queue(
      InputEvent::Pointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::PointerDown : Kind::PointerUp, at));
  return EM_TRUE;
}

std::optional<KeyCode> KeyOf(std::string_view key) {
  static constexpr std::pair<std::string_view, KeyCode> Keys[] = {{"ArrowLeft", KeyCode::LeftArrow},
                                                                  {"ArrowRight", KeyCode::RightArrow},
                                                                  {"ArrowUp", KeyCode::UpArrow},
                                                                  {"ArrowDown", KeyCode::DownArrow},
                                                                  {"Backspace", KeyCode::Backspace},
                                                                  {"Enter", KeyCode::Return},
                                                                  {"1", KeyCode::Alpha1},
                                                                  {"2", KeyCode::Alpha2},
                                                                  {"3", KeyCode::Alpha3},
                                                                  {"4", KeyCode::Alpha4}};
  for (const auto& [name, code] : Keys) {
    if (key == name) {
      return code;
    }
  }
  return std::nullopt;
}

// A key's name is one character (one code point, up to four UTF-8 bytes) when it types one.
bool TypesText(std::string_view key) {
  if (key.empty() || key.size() > 4) {
    return false;
  }
  std::size_t codePoints = 0;
  for (const char c : key) {
    // Bytes of the form 10xxxxxx continue a code point, so only the others count: "é" is two bytes
    // but one code point, while "F1" is two and types nothing.
    codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return codePoints == 1;
}

// One press can queue two events: "1" gives both a KeyDown for Alpha1 and the typed text "1",
// while "a" gives text only and "ArrowUp" a key only.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto& web = *static_cast<WebInput*>(user);
  const std::string_view key(e->key);
  const auto code = KeyOf(key);
  // Auto-repeat is dropped for key events, so holding a key gives one KeyDown; the typed text
  // below still repeats.
  if (e->repeat == 0 && code) {
    web.Input().Queue(
        InputEvent::KeyEvent(type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, *code));
  }
  // With Ctrl, Meta or Alt held the key is a shortcut, not text.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && TypesText(key) && !e->ctrlKey && !e->metaKey && !e->altKey) {
    web.Input().Queue(InputEvent::Typed(std::string(key)));
  }
  // Claiming the mapped keys stops the arrows from scrolling the page; other keys keep their
  // browser action.
  return code.has_value() ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The browser holds `this` from here until the destructor runs, so the object must stay at one
// address, and the canvas and input system must outlive it.
WebInput::WebInput(const WebCanvas& canvas, InputSystem& input) : _canvas(canvas), _input(input) {
  const char* target = canvas.Selector();
  emscripten_set_touchstart_callback(target, this, EM_TRUE, &OnTouch);
  emscripten_set_touchmove_callback(target, this, EM_TRUE, &OnTouch);
  emscripten_set_touchend_callback(target, this, EM_TRUE, &OnTouch);
  emscripten_set_touchcancel_callback(target, this, EM_TRUE, &OnTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, &OnMouse);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, &OnMouse);
  emscripten_set_mouseup_callback(target, this, EM_TRUE, &OnMouse);
  // Keys are taken from the window, so they arrive without the canvas having focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
}

// A null callback removes the handler, so that no event reaches the destroyed object. A handler
// added in the constructor needs its line here too.
WebInput::~WebInput() {
  const char* target = _canvas.Selector();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// CSS pixels count down from the canvas's top, screen pixels up from its bottom. At ratio 2 and
// height 1600, the CSS point (10, 100) becomes (20, 1400).
Vector2 WebInput::ToScreen(double x, double y) const {
  const double ratio = _canvas.PixelRatio();
  return Vector2{static_cast<float>(x * ratio),
                 static_cast<float>(static_cast<double>(_canvas.PixelHeight()) - y * ratio)};
}

// Maps the browser's touch identifier, which can be any number, to a small id that stays the same
// until release. If fingers 0 and 1 are down and 0 lifts, the next touch gets 0 while the other
// stays 1.
int WebInput::FingerIdOf(long identifier, bool release) {
  int id = 0;
  if (const auto it = _fingers.find(identifier); it != _fingers.end()) {
    id = it->second;
  } else {
    // The smallest id no touch on the glass holds.
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (const auto& [key, value] : _fingers) {
        taken = taken || value == id;
      }
      if (!taken) {
        break;
      }
    }
    _fingers[identifier] = id;
  }
  // The id was read before this, so the final event carries the same id as the touch's first one.
  if (release) {
    _fingers.erase(identifier);
  }
  return id;
}

}  // namespace Engine::Web
