// The keys and endpoints of the event server and the session server. They depend on the build, so they
// are build settings (cmake/BuildSettingsList.cmake), never literals in code.
#pragma once

#include <string>

namespace ZNV::PrototypeTemplate {

class GameCoordinatorConstants {
 public:
  // The attribution SDK's developer key (22 letters and digits).
  static std::string AttributionDevKey();
  // The template's server app key, sent by the session ping.
  static std::string XAppID();
  // Event-server application keys (64 letters and digits); each pair holds one value.
  static std::string AppKeyAndroidWw();
  static std::string AppKeyAndroidCn();
  static std::string AppKeyIosWw();
  static std::string AppKeyIosCn();
  // Event endpoints (path "/ev"); each pair holds one value.
  static std::string EventsUrlProdWw();
  static std::string EventsUrlProdCn();
  static std::string EventsUrlDevWw();
  static std::string EventsUrlDevCn();
  // Session endpoints (path "/ping").
  static std::string SessionUrlProd();
  static std::string SessionUrlDev();
};

}  // namespace ZNV::PrototypeTemplate
