// Costs of the event kit's hot paths: sending one event online, the JSON body of a full offline list, and
// saving and loading that list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/EventStorage.h"

namespace {

using namespace ZNV::Kit::EventKit;

class Host final : public Engine::Behaviour {};

// A fresh data directory for the run, removed at the end.
struct DataDir {
  DataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "th-bench-XXXXXX").string();
    Path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::filesystem::temp_directory_path().string();
    Engine::Application::Configure("com.tarnhollow.bench", "1.0.0", Path);
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::filesystem::path Path;
};

std::vector<EventPtr> TypicalEvents(std::size_t count) {
  std::vector<EventPtr> events;
  for (std::size_t i = 0; i < count; ++i) {
    events.push_back(
        Event::Builder("end_level", R"({"app_key":"prototype","level":12,"time":31.5,"result":"win"})")
            .Put("installation_id", "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c")
            .Put("local_ts_millis", std::int64_t{1703334567890} + static_cast<std::int64_t>(i))
            .Put("online", false)
            .Put("vendor_id", "android-vendor-id")
            .Put("apps_flyer_id", "1703334567890-1234567890123456789")
            .Put("os_version", "33")
            .Build());
  }
  return events;
}

void SendEventOnline(benchmark::State& state) {
  DataDir dir;
  Engine::LogCapture quiet;
  Engine::Net::Reachability::Force(true);
  Engine::Runtime runtime;
  auto& host = Engine::GameObject::Create("Host").AddComponent<Host>();
  const ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device("bench", "FR");
  EventSender sender(host, device);
  sender.Initialize(std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), true, true,
                    "AttrDevKey000000000000", "http://127.0.0.1:9/ev", "key", "0");
  runtime.Tick();
  // A game sends a few events per frame: every iteration is one frame's worth, and the frame itself (which
  // retires the stopped send jobs) is not timed.
  constexpr int EventsPerFrame = 10;
  for (auto _ : state) {
    for (int i = 0; i < EventsPerFrame; ++i) {
      sender.SendEvent("end_level", R"({"app_key":"prototype","level":12,"time":31.5,"result":"win"})");
    }
    state.PauseTiming();
    runtime.Tick();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * EventsPerFrame);
  Engine::Net::Reachability::Force(std::nullopt);
}
BENCHMARK(SendEventOnline)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void ToJson300(benchmark::State& state) {
  const auto events = TypicalEvents(300);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string body = Event::ToJson(events);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ToJson300)->Unit(benchmark::kMicrosecond);

void StorageSave300(benchmark::State& state) {
  DataDir dir;
  const auto events = TypicalEvents(300);
  const EventStorage storage;
  for (auto _ : state) {
    storage.SaveEvents(events);
  }
}
BENCHMARK(StorageSave300)->Unit(benchmark::kMicrosecond);

void StorageLoad300(benchmark::State& state) {
  DataDir dir;
  const EventStorage storage;
  storage.SaveEvents(TypicalEvents(300));
  for (auto _ : state) {
    benchmark::DoNotOptimize(storage.GetSavedEvents());
  }
}
BENCHMARK(StorageLoad300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
