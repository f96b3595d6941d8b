// Puts the field "configs" on every event: the JSON text of the configs its providers report, checked for
// "key", "value" and duplicated keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kits/event_kit/EventColumnAdditionalDataProvider.h"
#include "kits/event_kit/EventInterceptor.h"

namespace ZNV::Kit::EventKit {

class ConfigEventInterceptor final : public EventInterceptor {
 public:
  void AddConfigProvider(
      std::shared_ptr<EventColumnAdditionalDataProvider> eventColumnAdditionalDataProvider);
  void Intercept(Event::Builder& builder) override;

  // {"k" : "v", "k2" : "v2"}, the text of one map in error messages.
  static std::string DictionaryToString(const ConfigMap& dictionary);

 private:
  std::string GetConfigs() const;
  std::vector<std::shared_ptr<EventColumnAdditionalDataProvider>> _eventAppConfigProviders;
};

}  // namespace ZNV::Kit::EventKit
