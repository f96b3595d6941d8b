/*
 * Turns one SDL event into at most one input event, in drawable pixels with y pointing up. Touches
 * need small stable ids, so _fingers maps SDL's finger ids to them, and a released id moves to
 * _lifted, where it stays reserved. BeginFrame frees the reserved ids that the input state has let
 * go of, so it has to run before the frame's events go through Translate.
 */
#include "engine/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

void SdlInput::BeginFrame(const InputState& state) {
  const std::vector<Touch>& touches = state.Touches();
  std::erase_if(_lifted, [&touches](int id) {
    return std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.FingerId == id; });
  });
}

// A finger not yet known gets an id whatever its event, so a motion or release without a recorded
// press works too.
int SdlInput::FingerIdOf(std::int64_t sdlFinger, bool release) {
  auto it = _fingers.find(sdlFinger);
  int id = 0;
  if (it != _fingers.end()) {
    id = it->second;
  } else {
    // The smallest id not in use, as phones number their fingers.
    const auto taken = [this](int candidate) {
      for (const auto& [key, value] : _fingers) {
        if (value == candidate) {
          return true;
        }
      }
      return std::find(_lifted.begin(), _lifted.end(), candidate) != _lifted.end();
    };
    // With fingers 0 and 1 down and 0 just lifted, a new finger gets 2; once BeginFrame has freed
    // 0, the next one gets 0.
    while (taken(id)) {
      ++id;
    }
    _fingers[sdlFinger] = id;
  }
  if (release) {
    _fingers.erase(sdlFinger);
    _lifted.push_back(id);
  }
  return id;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e, float scaleX, float scaleY, int pixelWidth,
                                              int pixelHeight) {
  using Kind = InputEvent::Kind;
  // Mouse positions come in window points: at scale 2 and height 1200, y 100 becomes 1200 - 200 =
  // 1000.
  const auto mouse = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * scaleX,
                   static_cast<float>(pixelHeight) - static_cast<float>(y) * scaleY};
  };
  // SDL gives finger positions as fractions of the window, so they take the pixel size and not the
  // scale.
  const auto finger = [&](float x, float y) {
    return Vector2{x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
  };
  const auto key = [](SDL_Keycode code) -> std::optional<KeyCode> {
    switch (code) {
      case SDLK_LEFT:
        return KeyCode::LeftArrow;
      case SDLK_RIGHT:
        return KeyCode::RightArrow;
      case SDLK_UP:
        return KeyCode::UpArrow;
      case SDLK_DOWN:
        return KeyCode::DownArrow;
      case SDLK_BACKSPACE:
        return KeyCode::Backspace;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return KeyCode::Return;
      case SDLK_1:
        return KeyCode::Alpha1;
      case SDLK_2:
        return KeyCode::Alpha2;
      case SDLK_3:
        return KeyCode::Alpha3;
      case SDLK_4:
        return KeyCode::Alpha4;
      default:
        return std::nullopt;
    }
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes from touches are dropped, or a finger would count twice.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
      }
      return InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                                 mouse(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
      }
      return InputEvent::Pointer(Kind::PointerMove, mouse(e.motion.x, e.motion.y));
    case SDL_FINGERDOWN:
      return InputEvent::Finger(Kind::TouchDown, FingerIdOf(e.tfinger.fingerId, false),
                                finger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      return InputEvent::Finger(Kind::TouchMove, FingerIdOf(e.tfinger.fingerId, false),
                                finger(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
      return InputEvent::Finger(Kind::TouchUp, FingerIdOf(e.tfinger.fingerId, true),
                                finger(e.tfinger.x, e.tfinger.y));
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key reports one KeyDown; the system's auto-repeats are left out.
      if (e.key.repeat != 0) {
        return std::nullopt;
      }
      if (const auto k = key(e.key.keysym.sym)) {
        return InputEvent::KeyEvent(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, *k);
      }
      return std::nullopt;
    case SDL_TEXTINPUT:
      return InputEvent::Typed(e.text.text);
    default:
      return std::nullopt;
  }
}

}  // namespace Engine
