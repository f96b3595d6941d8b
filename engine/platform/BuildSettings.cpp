/*
 * Looks settings up in a table generated at build time, with overrides from the current run laid
 * over it. The table decides which names exist and, through the form of the built-in value, what
 * kind each setting has. Override stores text without checking it, so a caller that wants a check
 * calls CheckValue first. Lookups go through Get, which prefers the override and otherwise falls
 * back to the table.
 */
#include "engine/platform/BuildSettings.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/platform/BuildSettingsTable.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct Overrides {
  // std::less<> lets find take a string_view directly, without building a std::string for each
  // lookup.
  std::map<std::string, std::string, std::less<>> Values;
};

const Generated::BuildSettingEntry* Find(std::string_view name) {
  for (const auto& entry : Generated::BuildSettingEntries) {
    if (entry.Name == name) {
      return &entry;
    }
  }
  return nullptr;
}

bool IsFlagText(std::string_view text) {
  std::string lower(text);
  // The character goes in as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"on", "off", "true", "false", "yes", "no", "1", "0"}) {
    if (lower == word) {
      return true;
    }
  }
  return false;
}

bool IsWholeNumber(std::string_view text) {
  // all_of is true for an empty range, so emptiness is tested apart. Signs and spaces fail, and
  // the length is not limited.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// http:// or https://, then a host, and nothing that would need quoting.
bool IsHttpUrl(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else if (text.starts_with("https://")) {
    rest = text.substr(8);
  } else {
    return false;
  }
  // The host part ends at the first slash, question mark or hash, or runs to the end when there is
  // none. It still includes a port: "host:8080/x" gives "host:8080".
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  const bool printable = std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
  });
  // A colon at the front means a port without a host, and an @ means user details before the host;
  // both are refused. The printable test covers the whole text, so spaces, control characters and
  // non-ASCII bytes fail anywhere in it.
  return printable && !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
}

}  // namespace

BuildSettings::Kind BuildSettings::KindOf(std::string_view name) {
  const auto* entry = Find(name);
  if (entry == nullptr) {
    throw std::out_of_range("Unknown build setting: " + std::string(name));
  }
  // The built-in value is used, not the one Get returns, so an override cannot change the kind
  // that later values are checked against.
  const std::string_view value = entry->Value;
  // A built-in "0" or "1" is a number: the flags are built in as words.
  if (IsFlagText(value) && !IsWholeNumber(value)) {
    return Kind::Flag;
  }
  if (IsWholeNumber(value)) {
    return Kind::Number;
  }
  if (IsHttpUrl(value)) {
    return Kind::Url;
  }
  return Kind::Text;
}

std::string BuildSettings::CheckValue(std::string_view name, std::string_view value) {
  const std::string got = ", got '" + std::string(value) + "'";
  switch (KindOf(name)) {
    case Kind::Flag:
      // The flag test is wider here than in KindOf: a setting built in as "ON" also accepts "1",
      // although a built-in "1" would make it a number.
      return IsFlagText(value) ? "" : "expects a flag (ON, OFF, true, false, yes, no, 1 or 0)" + got;
    case Kind::Number:
      return IsWholeNumber(value) ? "" : "expects a whole number" + got;
    case Kind::Url:
      return IsHttpUrl(value) ? "" : "expects an http:// or https:// URL with a host" + got;
    case Kind::Text:
      return "";
  }
  return "";
}

std::string BuildSettings::Get(std::string_view name) {
  const auto* entry = Find(name);
  if (entry == nullptr) {
    throw std::out_of_range("Unknown build setting: " + std::string(name));
  }
  // The name was checked against the table first, so an unknown one throws with or without a run.
  if (const RunModules* run = RunModules::CurrentOrNull()) {
    if (const Overrides* overrides = run->Find<Overrides>()) {
      if (auto it = overrides->Values.find(name); it != overrides->Values.end()) {
        return it->second;
      }
    }
  }
  return std::string(entry->Value);
}

bool BuildSettings::GetBool(std::string_view name) {
  std::string value = Get(name);
  std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
  // Anything else reads as false, including text that is no flag at all, such as "2".
  return value == "on" || value == "1" || value == "true" || value == "yes";
}

bool BuildSettings::Has(std::string_view name) {
  return Find(name) != nullptr;
}

bool BuildSettings::Override(std::string_view name, std::string_view value) {
  // Tested before the run is touched, so an unknown name gives false even where there is no run. A
  // second override of a known name replaces the first.
  if (Find(name) == nullptr) {
    return false;
  }
  RunModules::Current().Get<Overrides>().Values[std::string(name)] = std::string(value);
  return true;
}

std::vector<std::string> BuildSettings::Names() {
  std::vector<std::string> names;
  for (const auto& entry : Generated::BuildSettingEntries) {
    names.emplace_back(entry.Name);
  }
  return names;
}

}  // namespace Engine
