// A sender on a host object, with a device manager, an installation id and the loopback server as its
// event endpoint.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/AttributionSdk.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/event_kit/AdvertisingIdUtils.h"
#include "kits/event_kit/EventSender.h"
#include "tests/support/NetworkTest.h"

namespace TestSupport {

class SenderHost final : public Engine::Behaviour {};

class SenderTest : public NetworkTest {
 protected:
  static constexpr const char* AppKey = "SampleAppKey0000000000000000000000000000000000000000000000000000";
  static constexpr const char* DevKey = "AttrDevKey000000000000";

  SenderTest()
      : host(Engine::GameObject::Create("Host").AddComponent<SenderHost>()),
        device("test", "FR"),
        sender(std::make_unique<ZNV::Kit::EventKit::EventSender>(host, device)) {}
  ~SenderTest() override { sender.reset(); }

  void Initialize(bool prod = false) {
    installationId = std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>();
    sender->Initialize(installationId, prod, true, DevKey, Server.Url("/ev"), AppKey, "0000000000");
  }
  // Initializes, then lets the advertising-id event go out in its own post.
  void InitializeAndFlush() {
    Initialize();
    StepToTime(Runtime->Time().Time + 2.0);
    ASSERT_EQ(Server.Count("/ev"), 1u);
  }

  std::vector<std::string> PostedTypes(std::size_t post) const;

  SenderHost& host;
  ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device;
  std::shared_ptr<ZNV::Kit::BaseKit::InstallationIdProvider> installationId;
  std::unique_ptr<ZNV::Kit::EventKit::EventSender> sender;
};

}  // namespace TestSupport
