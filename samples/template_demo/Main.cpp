// The template demo: five cubes land in a row, one red; tap the green ones. In a window, F1 opens the debug
// console with a "Cube Clic" for every cube. --tap-cube and --press-next play it without a player.
#include <string>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkOptions.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"
#include "samples/template_demo/DemoGameManager.h"
#include "samples/template_demo/DemoScene.h"
#include "samples/template_demo/DemoScript.h"

int main(int argc, char** argv) {
  using namespace ZNV::PrototypeTemplate::Demo;
  std::vector<int> taps;
  bool pressNext = false;
  Engine::CommandLine commandLine(
      "template_demo",
      "The template's demo: tap the four green cubes to win, the red one loses.\n"
      "Headless runs stop after 10 s unless --frames or --seconds says otherwise.");
  commandLine.AddOption(
      "--tap-cube", "I",
      "tap cube I of the current row (0 to 4 from the left) once it can be tapped; repeatable, used in order "
      "across turns",
      [&](std::string_view text) {
        const std::uint64_t index = Engine::ParseCount("--tap-cube", text);
        if (index >= static_cast<std::uint64_t>(DemoGameManager::CubeCount)) {
          throw Engine::UsageError("--tap-cube takes a cube from 0 to 4, not " + std::string(text));
        }
        taps.push_back(static_cast<int>(index));
      });
  commandLine.AddFlag("--press-next", "press the button of every end window once it has opened",
                      [&] { pressNext = true; });
  Engine::Net::AddNetworkOptions(commandLine);
  Engine::WindowSettings window;
  window.Title = "Template demo";
  Engine::Runner::AddWindowOptions(commandLine, window);
  Engine::AddBuildSettingOption(commandLine);
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  Engine::RunnerOptions options = commandLine.Options();
  if (options.Headless && !options.Frames && !options.Seconds) {
    options.Seconds = 10.0;
  }
  const Engine::AppIdentity app{Engine::BuildSettings::Get("TemplateDemoApplicationId"),
                                Engine::BuildSettings::Get("TemplateDemoApplicationVersion")};
  // A headless run never draws: the floor is not painted for it.
  const TexturePixels floor = options.Headless ? TexturePixels::None : TexturePixels::Painted;
  return Engine::Runner::Run(
      app, options,
      [&] {
        BuildScene(floor);
        if (!taps.empty() || pressNext) {
          Engine::GameObject::Create("DemoScript").AddComponent<DemoScript>(taps, pressNext);
        }
      },
      window);
}
