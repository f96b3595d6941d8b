#include "engine/platform/BuildSettings.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/platform/BuildSettingsTable.h"
#include "engine/run/RunModules.h"

namespace Engine {

namespace {

struct Overrides {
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

}  // namespace

std::string BuildSettings::Get(std::string_view name) {
  const auto* entry = Find(name);
  if (entry == nullptr) {
    throw std::out_of_range("Unknown build setting: " + std::string(name));
  }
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
  return value == "on" || value == "1" || value == "true" || value == "yes";
}

bool BuildSettings::Has(std::string_view name) {
  return Find(name) != nullptr;
}

bool BuildSettings::Override(std::string_view name, std::string_view value) {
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
