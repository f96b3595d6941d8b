// The log console: plain, warning and error lines, with a capture for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Connection.h"

namespace Engine {

enum class LogType { Plain, Warning, Error };

struct LogEntry {
  LogType Type;
  std::string Text;
};

class Log {
 public:
  // Plain lines go to standard output, warnings and errors to standard error, each with its level prefix.
  static void Info(std::string_view text) { Write(LogType::Plain, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Write(LogType type, std::string_view text);

  // Extra receivers of every line (the windowed samples' text area uses one), called in the order they were
  // added. The connection ends the registration; a subscriber keeps it in a ScopedConnection member.
  using Listener = std::function<void(const LogEntry&)>;
  static Connection AddListener(Listener listener);
};

// Records every line written while it lives; by default the lines are kept off the terminal.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  std::vector<std::string> Lines(LogType type) const;
  bool Contains(LogType type, std::string_view text) const;
  bool ContainsSubstring(LogType type, std::string_view fragment) const;
  std::size_t Count(LogType type) const;
  void Clear() { _entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
  bool _echo;
  LogCapture* _previous;
};

}  // namespace Engine
