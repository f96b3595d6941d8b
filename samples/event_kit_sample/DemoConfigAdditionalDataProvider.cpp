/*
 * Returns two fixed key and value maps, built afresh on each call, as demo config data.
 */
#include "samples/event_kit_sample/DemoConfigAdditionalDataProvider.h"

namespace ZNV::Kit::EventKit::Demo {

std::vector<ConfigMap> DemoConfigAdditionalDataProvider::GetAppConfigs() {
  return {{{"key", "demoKey1"}, {"value", "demoValue1"}}, {{"key", "demoKey2"}, {"value", "demoValue2"}}};
}

}  // namespace ZNV::Kit::EventKit::Demo
