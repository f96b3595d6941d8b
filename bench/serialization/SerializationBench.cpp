// Costs of reading outside JSON: the nesting check every reader runs first, a save file through the flat
// reader, refusing a file of 70,000 nested arrays, and a level of nested steps through the data reader.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/serialization/DataDocument.h"
#include "engine/serialization/JsonReader.h"

namespace {

// A flat object of 400 members, a number and a string for each i; i = 1 adds "key_1":7 and its
// "name_1". The strings hold escaped quotes and brackets, so a reader has to tell brackets in text
// from real nesting.
std::string SaveFile() {
  std::string text = "{";
  for (int i = 0; i < 200; ++i) {
    text += (i == 0 ? "\"key_" : ",\"key_") + std::to_string(i) + "\":" + std::to_string(i * 7) + ",\"name_" +
            std::to_string(i) + "\":\"text with \\\"quotes\\\" [and brackets]\"";
  }
  return text + "}";
}

// Nests six deep, from the root object down to a point in a path. With no steps the array is empty
// and the text is still valid JSON.
std::string LevelFile(int steps) {
  std::string text = R"({"name": "Harbour", "start": [0, 1.5, -2], "steps": [)";
  for (int i = 0; i < steps; ++i) {
    text += (i == 0 ? "" : ",") +
            std::string(R"({"kind": "curved", "count": 2, "ball": {"travelTime": 0.8, )") +
            R"("spin": -0.5, "path": [[0, 0, 0], [1, 2, 3], [4, 5, 6]]}})";
  }
  return text + "]}";
}

void BM_CheckDepthOfASave(benchmark::State& state) {
  const std::string text = SaveFile();
  for (auto _ : state) {
    Engine::JsonReader::CheckDepth(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckDepthOfASave);

// Includes the nesting check, so the difference from BM_CheckDepthOfASave is the parsing itself.
void BM_ParseASave(benchmark::State& state) {
  const std::string text = SaveFile();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Engine::JsonReader::ParseObject(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseASave);

void BM_RefuseDeepNesting(benchmark::State& state) {
  // The brackets balance, so depth is the only ground for refusal. Throwing and catching are part
  // of the time.
  const std::string text = std::string(70000, '[') + std::string(70000, ']');
  for (auto _ : state) {
    try {
      Engine::JsonReader::ParseObject(text);
    } catch (const Engine::JsonError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}
BENCHMARK(BM_RefuseDeepNesting);

void BM_ReadALevel(benchmark::State& state) {
  const std::string text = LevelFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Parsed anew in every iteration, so the time covers both building the document and reading
    // it.
    const Engine::DataDocument document = Engine::DataDocument::Parse(text, "levels/bench.json");
    float total = 0.0f;
    document.Read([&](const Engine::DataObject& root) {
      root.String("name");
      root.Vec3("start");
      for (const Engine::DataValue step : root.Array("steps")) {
        const Engine::DataObject s = step.Object();
        s.String("kind");
        // The generated values lie inside the ranges given here and below, so no read is refused.
        // A step adds 2 + 0.8 - 0.5 and the y values 0, 2 and 5, which makes 9.3.
        total += static_cast<float>(s.Int("count", {0, 9}));
        const Engine::DataObject ball = s.Object("ball");
        total += ball.Float("travelTime", {0.1, 10}) + ball.Float("spin");
        for (const Engine::DataValue point : ball.Array("path")) {
          total += point.Vec3().y;
        }
      }
      return 0;
    });
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Two sizes a hundredfold apart: if the cost grows in step with the input, their byte rates stay
// close.
BENCHMARK(BM_ReadALevel)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
