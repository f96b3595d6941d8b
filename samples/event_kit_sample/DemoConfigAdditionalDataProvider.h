// Two fixed demo configs for the "configs" column.
#pragma once

#include "kits/event_kit/EventColumnAdditionalDataProvider.h"

namespace ZNV::Kit::EventKit::Demo {

class DemoConfigAdditionalDataProvider final : public EventColumnAdditionalDataProvider {
 public:
  std::vector<ConfigMap> GetAppConfigs() override;
};

}  // namespace ZNV::Kit::EventKit::Demo
