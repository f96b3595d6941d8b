// Facts about the device: its model, and the Android facts the kits ask for (the default locale's country
// and the API level), answered on the desktop from the host's locale settings and a build setting.
#pragma once

#include <optional>
#include <string>

namespace Engine {

class DeviceInfo {
 public:
  // The host's vendor and product name, or "Desktop".
  static std::string DeviceModel();

  // The country of the default locale as the locale spells it (e.g. "fr" or "FR"), "" for a locale without
  // a country, empty when there is no default locale. Read from LC_ALL, then LC_MESSAGES, then LANG.
  static std::optional<std::string> LocaleCountry();

  // The Android API level: the build setting AndroidApiLevel (33 unless set).
  static int AndroidSdkInt();
};

}  // namespace Engine
