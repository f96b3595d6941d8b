// A source of configs for the "configs" column: each non-empty map holds "key" and "value" (and may hold
// more), in its own order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZNV::Kit::EventKit {

using ConfigMap = std::vector<std::pair<std::string, std::string>>;

class EventColumnAdditionalDataProvider {
 public:
  virtual ~EventColumnAdditionalDataProvider() = default;
  virtual std::vector<ConfigMap> GetAppConfigs() = 0;
};

}  // namespace ZNV::Kit::EventKit
