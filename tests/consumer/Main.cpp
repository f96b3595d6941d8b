// Sends an event while offline, which the sender keeps in its storage file, and saves a value in a data
// manager; then reads both back from their files, and loads the window runner's module the way a windowed
// run would. Exits 1 with a message when one of them fails.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/app/Runner.h"
#include "engine/app/Runtime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/EventStorage.h"
#include "template/core/DataManagerImpl.h"

namespace {

// Adds nothing to Behaviour; it only gives the sender a component on a live object to work from.
class Host final : public Engine::Behaviour {};

int Fail(const char* what) {
  std::fprintf(stderr, "package_consumer: %s\n", what);
  return 1;
}

// Opens its own EventStorage, so it sees what was stored and not what a sender still holds in
// memory.
bool StoredEventOfType(const std::string& type) {
  for (const auto& event : ZNV::Kit::EventKit::EventStorage().GetSavedEvents()) {
    const auto* value = event->Find("event_type");
    // The order matters: a missing field gives null, and std::get would throw if the field held
    // another type.
    if (value != nullptr && std::holds_alternative<std::string>(*value) &&
        std::get<std::string>(*value) == type) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: package_consumer DATA_DIR\n");
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  std::filesystem::create_directories(dataDir);
  Engine::Application::Configure("com.tarnhollow.consumer", "1.0.0", dataDir);
  Engine::Runtime runtime;

  Engine::Net::Reachability::Force(false);
  Host& host = Engine::GameObject::Create("Host").AddComponent<Host>();
  ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device("consumer", "FR");
  {
    ZNV::Kit::EventKit::EventSender sender(host, device);
    sender.Initialize(std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), false, true,
                      "AttrDevKey000000000000", "http://127.0.0.1:9/events",
                      "ConsumerAppKey00000000000000000000000000000000000000000000000000", "0000000000");
    sender.SendEvent("consumer_check", "1");
    runtime.Run(2);
  }
  if (!StoredEventOfType("consumer_check")) {
    return Fail("the offline event is not in the event storage");
  }

  {
    ZNV::PrototypeTemplate::DataManagerImpl store("Consumer");
    store.SetData("best_score", Engine::Value{std::int32_t{42}});
    store.SaveData();
  }
  const ZNV::PrototypeTemplate::DataManagerImpl reloaded("Consumer");
  if (!reloaded.HasData("best_score") ||
      ZNV::PrototypeTemplate::DataReaders::ToInt(reloaded.GetData("best_score")) != 42) {
    return Fail("the saved value did not read back as 42");
  }
  // The window runner's module is found through the run path the package sets, and finds every engine
  // symbol it calls in this program (RTLD_NOW fails on the first one missing).
  void* window = dlopen(Engine::WindowModuleFile, RTLD_NOW | RTLD_LOCAL);
  if (window == nullptr) {
    std::fprintf(stderr, "package_consumer: %s\n", dlerror());
    return Fail("the window runner's module did not load");
  }
  const bool entry = dlsym(window, Engine::WindowedRunSymbol) != nullptr;
  dlclose(window);
  if (!entry) {
    return Fail("the window runner's module has no entry point");
  }
  std::printf("package_consumer: stored event and saved value read back, window runner loads\n");
  return 0;
}
