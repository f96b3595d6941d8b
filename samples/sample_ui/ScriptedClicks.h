// Plays the clicks that a sample's flags asked for, in order, on the first frame. A click that fails is
// logged with its flag and the others still run; the outcome tells the program to exit with status 1.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"

namespace ZNV::Kit::Samples {

// Outlives the scene: main reads it once the run is over.
struct ClickOutcome {
  int Failed = 0;
  // 1 when a click failed, otherwise the run's own status.
  int ExitStatus(int runStatus) const { return runStatus == 0 && Failed > 0 ? 1 : runStatus; }
};

template <typename Screen>
class ScriptedClicks final : public Engine::Behaviour {
 public:
  struct Click {
    // The flag as given on the command line, for the failure line.
    std::string Flag;
    std::function<void(Screen&)> Run;
  };

  ScriptedClicks(Screen& screen, std::vector<Click> clicks, ClickOutcome& outcome)
      : _screen(&screen), _clicks(std::move(clicks)), _outcome(outcome) {}

 protected:
  void Update() override {
    std::vector<Click> clicks = std::move(_clicks);
    _clicks.clear();
    for (const Click& click : clicks) {
      try {
        click.Run(*_screen);
      } catch (const std::exception& e) {
        ++_outcome.Failed;
        Engine::Log::Error(click.Flag + " failed: " + e.what());
      }
    }
  }

 private:
  Screen* _screen;
  std::vector<Click> _clicks;
  ClickOutcome& _outcome;
};

}  // namespace ZNV::Kit::Samples
