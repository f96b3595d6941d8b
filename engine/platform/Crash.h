// The forced crash: ends the process at once as a fatal error, for configuration faults that must not run.
#pragma once

#include <string_view>

namespace Engine {

enum class ForcedCrashCategory { AccessViolation, FatalError, Abort };

class Crash {
 public:
  // Writes the reason to standard error and aborts; never returns.
  [[noreturn]] static void ForceCrash(ForcedCrashCategory category, std::string_view reason);
};

}  // namespace Engine
