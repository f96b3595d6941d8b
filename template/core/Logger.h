// The template's logging entry point: tagged lines, colour mark-up at Verbose, the run's tag filter.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "kits/base_kit/utils/Precondition.h"

namespace ZNV::PrototypeTemplate {

enum class LogLevel : std::int32_t { Verbose = 0, Warning = 1, Error = 2 };

// A service's tag and colour; made once per owning class and never changed.
class LoggerSettings {
 public:
  explicit LoggerSettings(const char* tag);
  LoggerSettings(const char* tag, const Engine::Color& color);
  explicit LoggerSettings(std::string tag) : Tag(std::move(tag)) {}
  LoggerSettings(std::string tag, const Engine::Color& color) : Tag(std::move(tag)), Color(color) {}

  const std::string Tag;
  const Engine::Color Color = Engine::Color::White();
};

class LoggerPrefs {
 public:
  // The run's tags to show; empty (as every run starts, and outside a run) shows every tag. Needs a run.
  static std::vector<std::string>& LogTagsToDisplay();
};

class Logger {
 public:
  // Logs with an empty tag and opaque white.
  template <typename T>
  static void Log(const T& message, LogLevel logLevel) {
    const LoggerSettings settings{std::string()};
    Log(message, logLevel, &settings);
  }

  // `message` is anything with a text form; a null message or settings is refused.
  template <typename T>
  static void Log(const T& message, LogLevel logLevel, const LoggerSettings* settings) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
      Kit::BaseKit::Utils::Precondition::CheckNotNull(message);
    }
    Kit::BaseKit::Utils::Precondition::CheckNotNull(settings);
    Write(TextOf(message), logLevel, *settings);
  }

  // RRGGBBAA in upper-case hexadecimal, each component times 255, rounded and clamped.
  static std::string ColorText(const Engine::Color& color);

 private:
  template <typename T>
  static std::string TextOf(const T& message) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (std::is_same_v<T, bool>) {
      return message ? "True" : "False";
    } else {
      return fmt::format("{}", message);
    }
  }

  static void Write(const std::string& text, LogLevel logLevel, const LoggerSettings& settings);
  static bool ShouldDisplayLog(const std::string& tag);
  static std::string FormatWithTag(const std::string& log, const std::string& tag);
  static std::string FormatWithColor(const std::string& log, const std::string& color);
  static std::string FormatLog(const std::string& log, const std::string& tag, const std::string& color);
};

}  // namespace ZNV::PrototypeTemplate
