/*
 * Answers each question afresh from the host: the model from two system files, the country from
 * locale variables and the API level from a build setting. An absent source gives a fallback for
 * the first two, while a malformed API level throws.
 */
#include "engine/platform/DeviceInfo.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/platform/BuildSettings.h"

namespace Engine {

namespace {

// A file that cannot be opened leaves the line empty, so DeviceModel treats missing and blank
// alike.
std::string ReadLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
    line.pop_back();
  }
  return line;
}

const char* LocaleName() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return nullptr;
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
  const std::string vendor = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
  if (vendor.empty() && product.empty()) {
    return "Desktop";
  }
  // At least one is empty here, so plain joining avoids a stray space.
  if (vendor.empty() || product.empty()) {
    return vendor + product;
  }
  return vendor + " " + product;
}

std::optional<std::string> DeviceInfo::LocaleCountry() {
  const char* name = LocaleName();
  if (name == nullptr) {
    return std::nullopt;
  }
  // language[_territory][.codeset][@modifier]
  std::string_view locale(name);
  // "fr_CA.UTF-8" is cut to "fr_CA" and yields "CA"; "C.UTF-8" becomes "C", which has no
  // underscore and yields "".
  locale = locale.substr(0, locale.find_first_of(".@"));
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) {
    return std::string();
  }
  return std::string(locale.substr(underscore + 1));
}

int DeviceInfo::AndroidSdkInt() {
  const std::string text = BuildSettings::Get("AndroidApiLevel");
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first non-digit, so "33a" gives 33 without an error; the end check
  // rejects it.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    throw std::runtime_error("the build setting AndroidApiLevel is not a whole number: " + text);
  }
  return value;
}

}  // namespace Engine
