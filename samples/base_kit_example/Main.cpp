// The base kit example: a window with the print buttons over the log, or headless; --print clicks the
// buttons on the first frame, in order.
#include <functional>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/World.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"
#include "samples/base_kit_example/BaseKitExemple.h"
#include "samples/sample_ui/SampleScreen.h"
#include "samples/sample_ui/ScriptedClicks.h"

namespace {

using ZNV::Kit::BaseKit::BaseKitExemple;
using Click = ZNV::Kit::Samples::ScriptedClicks<BaseKitExemple>::Click;

}  // namespace

int main(int argc, char** argv) {
  std::vector<Click> clicks;
  ZNV::Kit::Samples::ClickOutcome outcome;
  Engine::CommandLine commandLine(
      "base_kit_example",
      "The base kit example: prints device, installation and store information.\n"
      "Headless runs stop after 1 s unless --frames or --seconds says otherwise.");
  commandLine.AddOption(
      "--print", "ratio|id|market", "click a print button (repeatable, in order)",
      [&](std::string_view what) {
        const std::string flag = "--print " + std::string(what);
        if (what == "ratio") {
          clicks.push_back({flag, &BaseKitExemple::PrintScreenRatio});
        } else if (what == "id") {
          clicks.push_back({flag, &BaseKitExemple::PrintInstallationId});
        } else if (what == "market") {
          clicks.push_back({flag, &BaseKitExemple::PrintMarketDistribution});
        } else {
          throw Engine::UsageError("--print expects ratio, id or market, got '" + std::string(what) + "'");
        }
      });
  Engine::AddBuildSettingOption(commandLine);
  Engine::WindowSettings window;
  window.Title = "Base kit example";
  Engine::Runner::AddWindowOptions(commandLine, window);
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  Engine::RunnerOptions options = commandLine.Options();
  if (options.Headless && !options.Frames && !options.Seconds) {
    options.Seconds = 1.0;
  }
  const Engine::AppIdentity app{Engine::BuildSettings::Get("BaseKitExampleApplicationId"),
                                Engine::BuildSettings::Get("BaseKitExampleApplicationVersion")};
  const int status = Engine::Runner::Run(
      app, options,
      [&] {
        Engine::GameObject& root = Engine::GameObject::Create("BaseKitExemple");
        root.AddComponent<ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour>();
        auto& example = root.AddComponent<BaseKitExemple>();
        root.AddComponent<ZNV::Kit::Samples::ScriptedClicks<BaseKitExemple>>(example, std::move(clicks),
                                                                             outcome);
        ZNV::Kit::Samples::SampleScreen ui("Base kit example");
        ui.AddButton("print screen ratio", [&example] { example.PrintScreenRatio(); });
        ui.AddButton("print installation id", [&example] { example.PrintInstallationId(); });
        ui.AddButton("print market distribution", [&example] { example.PrintMarketDistribution(); });
        ui.AddLogView();
      },
      window);
  return outcome.ExitStatus(status);
}
