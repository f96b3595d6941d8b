// Plays the clicks that a sample's flags asked for, in order, on the first frame.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace ZNV::Kit::Samples {

template <typename Screen>
class ScriptedClicks final : public Engine::Behaviour {
 public:
  using Action = std::function<void(Screen&)>;

  ScriptedClicks(Screen& screen, std::vector<Action> actions) : _screen(&screen), _actions(std::move(actions)) {}

 protected:
  void Update() override {
    std::vector<Action> actions = std::move(_actions);
    _actions.clear();
    for (const Action& action : actions) {
      action(*_screen);
    }
  }

 private:
  Screen* _screen;
  std::vector<Action> _actions;
};

}  // namespace ZNV::Kit::Samples
