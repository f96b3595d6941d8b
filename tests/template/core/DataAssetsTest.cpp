/*
 * Checks that typed settings are read from JSON files, shared between readers, and refused with a
 * message that locates the fault. The fixture points the assets directory at a temporary folder,
 * Write replaces the one file the tests use, and Get turns its text into a Tuning. The order of
 * writes and loads matters, because a successful load is not repeated when the file changes.
 */
#include "template/core/DataAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/platform/BuildSettings.h"
#include "engine/platform/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

namespace {

using ZNV::PrototypeTemplate::DataAssets;

// A nested settings asset read the way game code reads its tunings.
struct Tuning {
  static constexpr const char* AssetFolder = "tunings";

  // With steps [[1], [2, [3, 4, 5]]] the first At(1) gives [2, [3, 4, 5]] and the second gives [3,
  // 4, 5], so Steps becomes 3.
  explicit Tuning(const Engine::DataObject& root)
      : Speed(root.Float("speed", {0, 100})), Steps(root.Array("steps").At(1).Array().At(1).Array().Size()) {}

  float Speed;
  std::size_t Steps;
};

class DataAssetsTest : public TestSupport::EngineTest {
 protected:
  DataAssetsTest() {
    Engine::BuildSettings::Override("AssetsDirectory", Assets.Path().string());
    std::filesystem::create_directory(Assets / "tunings");
  }

  void Write(const std::string& text) {
    Engine::Files::WriteAtomic(Assets / "tunings" / "keeper.json", text);
  }

  TestSupport::TempDir Assets;
};

TEST_F(DataAssetsTest, ANestedAssetLoadsOnceAndIsShared) {
  Write(R"({"speed": 2.5, "steps": [[1], [2, [3, 4, 5]]]})");
  const auto tuning = DataAssets::Get<Tuning>("keeper");
  EXPECT_EQ(tuning->Speed, 2.5f);
  EXPECT_EQ(tuning->Steps, 3u);
  Write(R"({"speed": 9, "steps": [[1], [2, []]]})");
  EXPECT_EQ(DataAssets::Get<Tuning>("keeper"), tuning);
}

TEST_F(DataAssetsTest, AFaultyAssetNamesItsFileAndPathAndIsNotKept) {
  // Each text breaks one rule. In the last one 256 opening brackets are accepted and the next, at
  // column 257, is refused.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"sped": 2.5, "steps": [[1], [2, [3]]]})", "tunings/keeper.json: missing key \"speed\""},
      {R"({"speed": 2.5, "steps": [[1], [2, [3]]], "spin": 1})",
       "tunings/keeper.json: unknown key \"spin\" (expected one of: speed, steps)"},
      {R"({"speed": 2.5, "steps": [[1], [2, {"n": 3}]]})",
       "tunings/keeper.json: /steps/1/1: expected an array, found an object"},
      {R"({"speed": 200, "steps": [[1], [2, [3]]]})",
       "tunings/keeper.json: /speed: expected a number from 0 to 100, found 200"},
      {std::string(70000, '[') + std::string(70000, ']'),
       "tunings/keeper.json: arrays and objects nest deeper than 256 levels at line 1, column 257"},
  };
  for (const auto& [text, failure] : cases) {
    Write(text);
    EXPECT_EQ(TestSupport::FailureOf<Engine::DataError>([] { DataAssets::Get<Tuning>("keeper"); }), failure);
  }
  // The failed loads left nothing under this name, so a corrected file loads. An empty inner array
  // is valid.
  Write(R"({"speed": 1, "steps": [[], [0, []]]})");
  EXPECT_EQ(DataAssets::Get<Tuning>("keeper")->Speed, 1.0f);
}

}  // namespace
