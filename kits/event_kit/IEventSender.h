// The event kit's entry point as its users see it.
#pragma once

#include <memory>
#include <string>

#include "kits/base_kit/devices/InstallationIdProvider.h"

namespace ZNV::Kit::EventKit {

class IEventSender {
 public:
  virtual ~IEventSender() = default;
  // Called once, before any event.
  //   installationIdProvider: where the installation id stamped on every event comes from.
  //   prod: a release build on a device; development runs send to the development endpoint.
  //   wwConfig: the store distribution is world-wide (not China).
  //   attributionDevKey: the attribution SDK's developer key (22 letters and digits); Initialize starts
  //     that SDK with it.
  //   eventUrl: the address events are posted to.
  //   xAppKey: the event server's application key for this platform (64 letters and digits), sent as the
  //     X-App-Key header.
  //   iOSAppId: the game's store identifier.
  virtual void Initialize(std::shared_ptr<const BaseKit::InstallationIdProvider> installationIdProvider,
                          bool prod, bool wwConfig, std::string attributionDevKey, std::string eventUrl,
                          std::string xAppKey, std::string iOSAppId) = 0;
  // iOS only: whether the platform may ask the player for tracking permission.
  virtual void EnableTrackingTransparency(bool enabled) = 0;
  // eventType: the event's name ("end_level"); value: its payload, usually a JSON text. Returns at once;
  // delivery is the sender's affair.
  virtual void SendEvent(const std::string& eventType, const std::string& value) = 0;
};

}  // namespace ZNV::Kit::EventKit
