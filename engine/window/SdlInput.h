// Turns SDL's mouse, touch, key and text events into input events (pixels, origin at the bottom left).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/InputTypes.h"

union SDL_Event;

namespace Engine {

class SdlInput {
 public:
  // Once a frame, before translating its events. A lifted finger's id comes back only once `state` no
  // longer holds its touch: a touch that began in the frame it ended stays a frame longer, and a new
  // finger under its id would be taken for it.
  void BeginFrame(const InputState& state);
  // `scale` is drawable pixels per window point; `pixelHeight` flips y.
  std::optional<InputEvent> Translate(const SDL_Event& event, float scaleX, float scaleY, int pixelWidth,
                                      int pixelHeight);

 private:
  int FingerIdOf(std::int64_t sdlFinger, bool release);
  std::map<std::int64_t, int> _fingers;
  // Ids of lifted fingers whose touches may still be in the input state or on their way to it.
  std::vector<int> _lifted;
};

}  // namespace Engine
