/*
 * Filters, tags and writes log lines. Write asks ShouldDisplayLog first, then adds the prefix and
 * the tag and passes the line to the engine log at the matching level; just Verbose lines are
 * coloured. The tag list is kept with the current run.
 */
#include "template/core/Logger.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/run/RunModules.h"

namespace ZNV::PrototypeTemplate {

using Kit::BaseKit::Utils::Precondition;

namespace {
std::string CheckedTag(const char* tag) {
  // Building a std::string from a null pointer is undefined, so the check has to come first,
  // inside the member initialisers.
  Precondition::CheckNotNull(tag);
  return tag;
}
}  // namespace

LoggerSettings::LoggerSettings(const char* tag) : Tag(CheckedTag(tag)) {}

LoggerSettings::LoggerSettings(const char* tag, const Engine::Color& color)
    : Tag(CheckedTag(tag)), Color(color) {}

namespace {
struct LogTags {
  std::vector<std::string> Shown;
};
}  // namespace

std::vector<std::string>& LoggerPrefs::LogTagsToDisplay() {
  return Engine::RunModules::Current().Get<LogTags>().Shown;
}

std::string Logger::ColorText(const Engine::Color& color) {
  auto byte = [](float component) {
    // Rounding absorbs the small error of a byte kept as a fraction, and the clamp holds each
    // component to two digits: 1.2 scales to 306 and is written as FF.
    const float scaled = std::nearbyint(component * 255.0f);
    return static_cast<unsigned>(std::clamp(scaled, 0.0f, 255.0f));
  };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

void Logger::Write(const std::string& text, LogLevel logLevel, const LoggerSettings& settings) {
  // The filter comes before the level, so errors under an unlisted tag are dropped too.
  if (!ShouldDisplayLog(settings.Tag)) {
    return;
  }
  switch (logLevel) {
    case LogLevel::Error:
      Engine::Log::Error(FormatWithTag(text, settings.Tag));
      break;
    case LogLevel::Warning:
      Engine::Log::Warning(FormatWithTag(text, settings.Tag));
      break;
    case LogLevel::Verbose:
      Engine::Log::Info(FormatLog(text, settings.Tag, ColorText(settings.Color)));
      break;
  }
}

bool Logger::ShouldDisplayLog(const std::string& tag) {
  const Engine::RunModules* run = Engine::RunModules::CurrentOrNull();
  const LogTags* filter = run != nullptr ? run->Find<LogTags>() : nullptr;
  // With no current run, or no tag list in it, every line is shown. An empty list does the same.
  if (filter == nullptr) {
    return true;
  }
  const auto& tags = filter->Shown;
  return tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string Logger::FormatWithTag(const std::string& log, const std::string& tag) {
  return (tag.empty() ? std::string("[ZNV]") : "[ZNV][" + tag + "]") + " " + log;
}

std::string Logger::FormatWithColor(const std::string& log, const std::string& color) {
  if (color.empty()) {
    return log;
  }
  return "<color=#" + color + ">" + log + "</color>";
}

std::string Logger::FormatLog(const std::string& log, const std::string& tag, const std::string& color) {
  return FormatWithColor(FormatWithTag(log, tag), color);
}

}  // namespace ZNV::PrototypeTemplate
