/*
 * Reads the command line into a CollectorOptions, taking each value either after an equals sign or
 * from the next argument. Arguments are handled from left to right and the first bad one ends the
 * parse. Options set before it stay changed, so `options` is meant for use only when the result is
 * nullopt. When an option is repeated, the last value wins.
 */
#include "tools/event_collector/CollectorOptions.h"

#include <charconv>
#include <string_view>

namespace Tools::EventCollector {

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: event_collector [--port PORT] [--db FILE]\n"
         "Collects the event posts and session pings of a development build on 127.0.0.1.\n"
         "  --port PORT  port to listen on, 0 for any free port (default 8787)\n"
         "  --db FILE    SQLite database that keeps events and pings (default event_collector.db)\n"
         "  --help       print this text\n"
         "Endpoints: POST /ev, POST /ping, GET /stats.\n";
}

}  // namespace

std::optional<int> ParseCollectorOptions(int argc, const char* const* argv, CollectorOptions& options,
                                         std::ostream& out, std::ostream& err) {
  auto refuse = [&err](const std::string& reason) {
    err << "event_collector: " << reason << "\n";
    PrintUsage(err);
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(out);
      return 0;
    }
    // Without an equals sign find returns npos and substr keeps the whole argument.
    std::string_view name = arg.substr(0, arg.find('='));
    if (name != "--port" && name != "--db") {
      return refuse("unknown option " + std::string(arg));
    }
    std::string_view value;
    // A shorter name means there was an equals sign, so "--db=" has an empty value and does not
    // take the next argument.
    if (name.size() < arg.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return refuse(std::string(name) + " needs a value");
    }
    if (name == "--db") {
      if (value.empty()) {
        return refuse("--db needs a file name");
      }
      options.Database = std::string(value);
      continue;
    }
    int port = -1;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
    // from_chars stops at the first character it cannot use, so "80x" parses as 80 and only the
    // `end` test refuses it. An empty value or one too large for int sets `ec`.
    if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
      return refuse("--port takes a number from 0 to 65535, not " + std::string(value));
    }
    options.Port = port;
  }
  return std::nullopt;
}

}  // namespace Tools::EventCollector
