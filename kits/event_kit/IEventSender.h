// The event kit's entry point as its users see it.
#pragma once

#include <memory>
#include <string>

#include "kits/base_kit/devices/InstallationIdProvider.h"

namespace ZNV::Kit::EventKit {

class IEventSender {
 public:
  virtual ~IEventSender() = default;
  virtual void Initialize(std::shared_ptr<const BaseKit::InstallationIdProvider> installationIdProvider,
                          bool prod, bool wwConfig, std::string attributionDevKey, std::string eventUrl,
                          std::string xAppKey, std::string iOSAppId) = 0;
  virtual void EnableTrackingTransparency(bool enabled) = 0;
  virtual void SendEvent(const std::string& eventType, const std::string& value) = 0;
};

}  // namespace ZNV::Kit::EventKit
