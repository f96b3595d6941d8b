/*
 * Sends each line to the active capture, then to the terminal unless that capture silences it, and
 * last to the listeners. The capture pointer and listeners are shared by the whole process.
 * Captures nest by remembering the one they replace, so they must be destroyed in reverse order of
 * creation.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/events/Event.h"

namespace Engine {

namespace {

struct LogState {
  LogCapture* Capture = nullptr;
  Event<const LogEntry&> Listeners;
};

// Built on first use, so logging during static initialisation elsewhere finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Warning:
      return "[Warning] ";
    case LogType::Error:
      return "[Error] ";
    case LogType::Plain:
      break;
  }
  return "[Log] ";
}

}  // namespace

void Log::Write(LogType type, std::string_view text) {
  LogState& state = State();
  // Silencing affects the terminal only; listeners still receive the line.
  const bool echo = state.Capture == nullptr || state.Capture->_echo;
  if (state.Capture != nullptr) {
    state.Capture->_entries.push_back({type, std::string(text)});
  }
  if (echo) {
    std::FILE* stream = type == LogType::Plain ? stdout : stderr;
    std::fputs(Prefix(type), stream);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
  }
  // The check avoids copying the text into an entry when nobody listens.
  if (state.Listeners.HasListeners()) {
    state.Listeners.Raise(LogEntry{type, std::string(text)});
  }
}

Connection Log::AddListener(Listener listener) {
  // Each registration is its own: the connection, not an equal listener, removes it.
  return State().Listeners.Subscribe(static_cast<const void*>(nullptr), std::move(listener));
}

// Only the newest capture records; the outer one misses lines written while this one lives.
LogCapture::LogCapture(bool echo) : _echo(echo), _previous(State().Capture) {
  State().Capture = this;
}

LogCapture::~LogCapture() {
  State().Capture = _previous;
}

std::vector<std::string> LogCapture::Lines(LogType type) const {
  std::vector<std::string> lines;
  for (const LogEntry& e : _entries) {
    if (e.Type == type) {
      lines.push_back(e.Text);
    }
  }
  return lines;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.Type == type && e.Text == text; });
}

// An empty fragment matches any entry of the given type.
bool LogCapture::ContainsSubstring(LogType type, std::string_view fragment) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.Type == type && e.Text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogType type) const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.Type == type; }));
}

}  // namespace Engine
