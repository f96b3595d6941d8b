// Scripted play for runs without a player: taps the cubes named by their place in the row (0 to 4 from the
// left), in the order given, each on the first frame its cube can be tapped, across turns; and, when asked,
// presses the button of every end window once it has opened. Taps go through the pointer, as a player's.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace ZNV::PrototypeTemplate::Demo {

class DemoScript final : public Engine::Behaviour {
 public:
  DemoScript(std::vector<int> taps, bool pressNext) : _taps(std::move(taps)), _pressNext(pressNext) {}

 protected:
  void Update() override;

 private:
  std::vector<int> _taps;
  std::size_t _next = 0;
  bool _pressNext;
  bool _releasePending = false;
  Engine::Vector2 _pointer;
};

}  // namespace ZNV::PrototypeTemplate::Demo
