// Base fixture: a running engine on the manual clock, a temporary data directory and a captured log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Engine::Application::Configure("com.tarnhollow.tests", "1.0.0", DataDir.Path());
    Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
  }
  ~EngineTest() override { Runtime.reset(); }

  void Frames(std::uint64_t n) { Runtime->Run(n); }

  TempDir DataDir;
  Engine::LogCapture Log;
  std::unique_ptr<Engine::Runtime> Runtime;
};

}  // namespace TestSupport
