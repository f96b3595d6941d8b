#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

struct LogState {
  LogCapture* Capture = nullptr;
  std::vector<std::pair<int, Log::Listener>> Listeners;
  int NextToken = 1;
};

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
  if (!state.Listeners.empty()) {
    const LogEntry entry{type, std::string(text)};
    const auto listeners = state.Listeners;
    for (const auto& [token, listener] : listeners) {
      listener(entry);
    }
  }
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  const int token = state.NextToken++;
  state.Listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  auto& listeners = State().Listeners;
  std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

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
