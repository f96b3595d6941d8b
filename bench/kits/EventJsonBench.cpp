// The JSON body of a full batch (300 events) beside nlohmann's dump of the same document: the body of
// events already built, the events built and their body made in one go, and nlohmann's dump. The ratios
// at the end are our real times over nlohmann's (below 1 is faster).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/serialization/JsonWriter.h"
#include "kits/event_kit/Event.h"

namespace {

using ZNV::Kit::EventKit::Event;
using ZNV::Kit::EventKit::EventPtr;
using ZNV::Kit::EventKit::FieldValue;

constexpr std::size_t BatchSize = 300;

// The builders of a batch as the sender makes them: a JSON payload as the value (so every event has
// quotes to escape), the stamped fields and a "configs" column of a config interceptor.
std::vector<Event::Builder> Builders() {
  std::vector<Event::Builder> builders;
  builders.reserve(BatchSize);
  for (std::size_t i = 0; i < BatchSize; ++i) {
    const std::string payload = R"({"app_key":"prototype","levelId":)" + std::to_string(i % 40) +
                                R"(,"win":true,"total_app_time":812.25,"total_played_time":640.5,)"
                                R"("level_time":35.75,"player":"Zoë"})";
    Event::Builder builder("end_level", payload);
    builder.Put("installation_id", "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c")
        .Put("local_ts_millis", std::int64_t{1703334567890} + static_cast<std::int64_t>(i))
        .Put("online", true)
        .Put("vendor_id", "android-vendor-id")
        .Put("apps_flyer_id", "1703334567890-1234567890123456789")
        .Put("os_version", "33")
        .Put("configs",
             R"([{"key":"store_distribution","value":"google"},{"key":"mobile_services","value":"google"}])");
    builders.push_back(std::move(builder));
  }
  return builders;
}

std::vector<EventPtr> Built(const std::vector<Event::Builder>& builders) {
  std::vector<EventPtr> events;
  events.reserve(builders.size());
  for (const Event::Builder& builder : builders) {
    events.push_back(builder.Build());
  }
  return events;
}

nlohmann::ordered_json Document(const std::vector<EventPtr>& events) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const EventPtr& event : events) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& field : event->Fields()) {
      nlohmann::ordered_json& member = object[field.first];
      std::visit(
          [&member](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
              member = nullptr;
            } else {
              member = v;
            }
          },
          field.second);
    }
    list.push_back(std::move(object));
  }
  return nlohmann::ordered_json{{"events", std::move(list)}};
}

void NlohmannDump300(benchmark::State& state) {
  const nlohmann::ordered_json document = Document(Built(Builders()));
  for (auto _ : state) {
    const std::string body = document.dump();
    benchmark::DoNotOptimize(body.data());
  }
}
BENCHMARK(NlohmannDump300)->Unit(benchmark::kMicrosecond);

// A batch of events that exist already: what a send job, a retry or a split pays.
void ToJson300(benchmark::State& state) {
  const std::vector<EventPtr> events = Built(Builders());
  const std::string expected = Document(events).dump();
  if (Event::ToJson(events) != expected) {
    state.SkipWithError("the body differs from nlohmann's dump");
    return;
  }
  for (auto _ : state) {
    const std::string body = Event::ToJson(events);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * expected.size()));
}
BENCHMARK(ToJson300)->Unit(benchmark::kMicrosecond);

// Building the 300 events and their body: the whole price of encoding each event once.
void BuildAndToJson300(benchmark::State& state) {
  const std::vector<Event::Builder> builders = Builders();
  for (auto _ : state) {
    const std::string body = Event::ToJson(Built(builders));
    benchmark::DoNotOptimize(body.data());
  }
}
BENCHMARK(BuildAndToJson300)->Unit(benchmark::kMicrosecond);

// Building alone, to tell the building from the encoding in the line above.
void Build300(benchmark::State& state) {
  const std::vector<Event::Builder> builders = Builders();
  for (auto _ : state) {
    const std::vector<EventPtr> events = Built(builders);
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(Build300)->Unit(benchmark::kMicrosecond);

// The escaping alone: every name and text of the batch, as the events' rendering writes them.
void EscapeTexts300(benchmark::State& state) {
  const std::vector<EventPtr> events = Built(Builders());
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const EventPtr& event : events) {
      for (const auto& [name, value] : event->Fields()) {
        Engine::JsonWriter::AppendEscaped(out, name);
        if (const auto* text = std::get_if<std::string>(&value)) {
          Engine::JsonWriter::AppendEscaped(out, *text);
        }
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(EscapeTexts300)->Unit(benchmark::kMicrosecond);

// The console table, then each of our times over nlohmann's dump.
class OverNlohmann : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
        _times[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto dump = _times.find("NlohmannDump300");
    if (dump == _times.end() || dump->second <= 0.0) {
      return;
    }
    for (const auto& [name, time] : _times) {
      if (name != dump->first) {
        GetOutputStream() << name << " / NlohmannDump300: " << time / dump->second << "\n";
      }
    }
  }

 private:
  std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  OverNlohmann reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
