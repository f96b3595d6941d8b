// Engine fixture for HTTP tests: a loopback server, the internet forced reachable, and frames that let the
// loopback transfers in flight finish between frames (so game time, not transfer time, decides timing).
#pragma once

#include <chrono>
#include <functional>

#include "engine/net/CurlLibrary.h"
#include "engine/net/Network.h"
#include "engine/net/Reachability.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

namespace TestSupport {

class NetworkTest : public EngineTest {
 protected:
  // libcurl is loaded before the test, as a run that has made transfers has it, so that no frame count
  // depends on how long the loading takes.
  NetworkTest() {
    Engine::Net::Reachability::Force(true);
    Engine::Net::CurlLibrary::Load();
  }

  // One frame, then up to SettleLimit of real time for the transfers in flight to end.
  void Step() {
    Runtime->Tick();
    if (SettleLimit.count() > 0) {
      Engine::Net::Network::Current().FinishTransfers(SettleLimit);
    }
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
    }
  }
  // Steps until `done` holds, at most `maxFrames`; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) {
        return true;
      }
      Step();
    }
    return done();
  }
  // Steps until the game clock reaches `seconds`.
  void StepToTime(double seconds) {
    while (Runtime->Time().Time + 1e-9 < seconds) {
      Step();
    }
  }

  // Silent-server tests set this to zero: their transfers never end by themselves.
  std::chrono::milliseconds SettleLimit{2000};
  LoopbackServer Server;
};

}  // namespace TestSupport
