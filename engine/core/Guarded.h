// Runs engine-called user code so that a failure is logged and the frame goes on.
#pragma once

#include <exception>
#include <utility>

#include "engine/platform/Log.h"

namespace Engine {

// Calls `f`; an exception it throws is logged as an error (its message, or a line saying it was not a
// standard exception) and reported by returning false.
template <typename F>
bool RunGuarded(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("A callback ended with an unknown exception");
  }
  return false;
}

}  // namespace Engine
