/*
 * Folds a frame's events into lasting state (held buttons, active touches, pointer position) and
 * into flags that live for one frame. BeginFrame first clears what belonged to the last frame,
 * then sends each event through Apply, which may put a touch's end off to the next call. It must
 * run once per frame, even without events, or the down and up flags would stay set.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
  // Must come before the loop below, which would turn finished touches into stationary ones that
  // never leave.
  std::erase_if(_touches, [](const Touch& t) {
    return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
  });
  for (Touch& t : _touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = Vector2::Zero();
  }
  _mouseDown = false;
  _mouseUp = false;
  for (KeyFlags& k : _keys) {
    k.Down = false;
    k.Up = false;
  }
  _typed.clear();

  // Applying may defer events again, into the emptied buffer.
  _pending.clear();
  // Postponed endings go ahead of the new events because they happened earlier.
  _pending.swap(_deferred);
  _pending.insert(_pending.end(), events.begin(), events.end());
  for (const InputEvent& e : _pending) {
    Apply(e);
  }
  if (!_touches.empty()) {
    // The first touch in the list drives the mouse position, overriding pointer events of the same
    // frame. The mouse buttons are not affected.
    _mousePosition = _touches.front().Position;
  }
}

// The pointer is valid only until _touches next grows or shrinks.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : _touches) {
    if (t.FingerId == fingerId) {
      return &t;
    }
  }
  return nullptr;
}

void InputState::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.Type) {
    case Kind::PointerDown:
      _mousePosition = e.Position;
      // A repeated down while held is not a new press. A down and up within one frame leave both
      // flags set and the button not held.
      if (!_mouseHeld) {
        _mouseDown = true;
        _mouseHeld = true;
      }
      break;
    case Kind::PointerMove:
      _mousePosition = e.Position;
      break;
    case Kind::PointerUp:
      _mousePosition = e.Position;
      if (_mouseHeld) {
        _mouseUp = true;
        _mouseHeld = false;
      }
      break;
    case Kind::TouchDown: {
      if (Touch* t = FindTouch(e.FingerId)) {
        t->DeltaPosition += e.Position - t->Position;
        t->Position = e.Position;
        break;
      }
      _touches.push_back({e.FingerId, e.Position, Vector2::Zero(), TouchPhase::Began});
      break;
    }
    case Kind::TouchMove:
      if (Touch* t = FindTouch(e.FingerId)) {
        // Moves add up over the frame: from (10, 20) to (15, 20) to (18, 24) gives a delta of (8,
        // 4).
        t->DeltaPosition += e.Position - t->Position;
        t->Position = e.Position;
        // A touch that began this frame stays Began even if it also moves.
        if (t->Phase == TouchPhase::Stationary) {
          t->Phase = TouchPhase::Moved;
        }
      }
      break;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      if (Touch* t = FindTouch(e.FingerId)) {
        if (t->Phase == TouchPhase::Began) {
          // The next BeginFrame makes the touch stationary and then applies this event, so it ends
          // there and leaves one frame later.
          _deferred.push_back(e);
          break;
        }
        if (e.Type == Kind::TouchUp) {
          t->DeltaPosition += e.Position - t->Position;
          t->Position = e.Position;
        }
        t->Phase = e.Type == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      }
      break;
    case Kind::KeyDown: {
      KeyFlags& k = _keys[Index(e.Key)];
      if (!k.Held) {
        k.Down = true;
        k.Held = true;
      }
      break;
    }
    case Kind::KeyUp: {
      KeyFlags& k = _keys[Index(e.Key)];
      if (k.Held) {
        k.Up = true;
        k.Held = false;
      }
      break;
    }
    case Kind::Text:
      _typed += e.Text;
      break;
  }
}

}  // namespace Engine
