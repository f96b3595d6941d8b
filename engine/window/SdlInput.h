// Turns SDL's mouse, touch, key and text events into input events (pixels, origin at the bottom left).
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/InputTypes.h"

union SDL_Event;

namespace Engine {

class SdlInput {
 public:
  // `scale` is drawable pixels per window point; `pixelHeight` flips y.
  std::optional<InputEvent> Translate(const SDL_Event& event, float scaleX, float scaleY, int pixelWidth,
                                      int pixelHeight);

 private:
  int FingerIdOf(std::int64_t sdlFinger, bool release);
  std::map<std::int64_t, int> _fingers;
};

}  // namespace Engine
