// The collector's command line: event_collector [--port 8787] [--db FILE].
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace Tools::EventCollector {

struct CollectorOptions {
  // 0 takes any free port.
  int Port = 8787;
  std::string Database = "event_collector.db";
};

// Fills `options` from argv. Returns the exit status when the program should stop now: 0 after --help
// (usage on `out`), 2 after a bad flag or value (the reason and the usage on `err`).
std::optional<int> ParseCollectorOptions(int argc, const char* const* argv, CollectorOptions& options,
                                         std::ostream& out, std::ostream& err);

}  // namespace Tools::EventCollector
