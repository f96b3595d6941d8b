/*
 * Looks up each key and endpoint by name in the build settings, anew on every call, and returns it
 * as a string of its own. The names are plain strings that the compiler does not check, so a
 * setting renamed in the build list has to be renamed here as well.
 */
#include "template/core/GameCoordinatorConstants.h"

#include "engine/platform/BuildSettings.h"

namespace ZNV::PrototypeTemplate {

using Engine::BuildSettings;

std::string GameCoordinatorConstants::AttributionDevKey() {
  return BuildSettings::Get("AttributionDevKey");
}
std::string GameCoordinatorConstants::XAppID() {
  return BuildSettings::Get("XAppID");
}
// EventKitConfig::ChooseAppKey picks one of these four by platform and market.
std::string GameCoordinatorConstants::AppKeyAndroidWw() {
  return BuildSettings::Get("AppKeyAndroidWw");
}
std::string GameCoordinatorConstants::AppKeyAndroidCn() {
  return BuildSettings::Get("AppKeyAndroidCn");
}
std::string GameCoordinatorConstants::AppKeyIosWw() {
  return BuildSettings::Get("AppKeyIosWw");
}
std::string GameCoordinatorConstants::AppKeyIosCn() {
  return BuildSettings::Get("AppKeyIosCn");
}
// EventKitConfig::GetEventURL picks one of these four by build kind and market.
std::string GameCoordinatorConstants::EventsUrlProdWw() {
  return BuildSettings::Get("EventsUrlProdWw");
}
std::string GameCoordinatorConstants::EventsUrlProdCn() {
  return BuildSettings::Get("EventsUrlProdCn");
}
std::string GameCoordinatorConstants::EventsUrlDevWw() {
  return BuildSettings::Get("EventsUrlDevWw");
}
std::string GameCoordinatorConstants::EventsUrlDevCn() {
  return BuildSettings::Get("EventsUrlDevCn");
}
std::string GameCoordinatorConstants::SessionUrlProd() {
  return BuildSettings::Get("SessionUrlProd");
}
std::string GameCoordinatorConstants::SessionUrlDev() {
  return BuildSettings::Get("SessionUrlDev");
}

}  // namespace ZNV::PrototypeTemplate
