/*
 * Writes a labelled reason to standard error, flushes it and aborts.
 */
#include "engine/platform/Crash.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void Crash::ForceCrash(ForcedCrashCategory category, std::string_view reason) {
  const char* kind = category == ForcedCrashCategory::FatalError ? "fatal error" : "forced crash";
  // The view may lack a null terminator, so its length bounds the print.
  std::fprintf(stderr, "[Crash] %s: %.*s\n", kind, static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine
