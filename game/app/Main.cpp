// The game: windowed by default, headless with --headless; --autoplay lets the built-in player play.
#include <iostream>

#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkOptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/DataError.h"
#include "game/app/AutoPlayer.h"
#include "game/app/RunSummary.h"
#include "game/scene/GameScene.h"

int main(int argc, char** argv) {
  using namespace Template::Game::Scripts;
  bool autoplay = false;
  Engine::CommandLine commandLine(
      "tarn_hollow", "Tarn Hollow: drag to aim the goalkeeper, release to throw it at the ball.");
  // The callback sets a local that is read later, inside the setup function, so the flag must be
  // registered before Parse.
  commandLine.AddFlag("--autoplay",
                      "a built-in player aims through the virtual finger and moves on after each level",
                      [&] { autoplay = true; });
  Engine::AddBuildSettingOption(commandLine);
  // Long enough for the built-in player to win about three levels; an endless headless run would only
  // fill its log.
  commandLine.SetHeadlessSeconds(60.0);
  Engine::Net::AddNetworkOptions(commandLine);
  Engine::WindowSettings window;
  window.Title = "Tarn Hollow";
  Engine::Runner::AddWindowOptions(commandLine, window);
  // A value here means the run should not start, and it becomes the exit code.
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  const Engine::RunnerOptions options = commandLine.Options();
  const Engine::AppIdentity app{Engine::BuildSettings::Get("GameApplicationId"),
                                Engine::BuildSettings::Get("GameApplicationVersion")};
  bool contentFailed = false;
  const int status = Engine::Runner::Run(
      app, options,
      [&] {
        Scene::GameSceneOptions content;
        // Caught here rather than left to the runner, so that unreadable content gets its own
        // message and exit code 2; the windowed runner would turn the same exception into 1.
        try {
          content = Scene::GameScene::ReadAssets();
        } catch (const std::exception& error) {
          std::cerr << "tarn_hollow: " << error.what() << std::endl;
          contentFailed = true;
          // Asks the run to end and leaves setup before anything is built from the incomplete
          // content.
          Engine::Application::Quit();
          return;
        }
        Scene::GameScene::Build(content);
        Engine::GameObject& driver = Engine::GameObject::Create("Run");
        // With a null stream the levels are still counted but no line is printed, so a windowed
        // run stays quiet.
        driver.AddComponent<App::RunSummary>(options.Headless ? &std::cout : nullptr);
        if (autoplay) {
          driver.AddComponent<App::AutoPlayer>();
        }
      },
      window);
  // The content failure is kept apart from the runner's status because the run itself may end
  // normally after Quit; the flag takes precedence.
  return contentFailed ? 2 : status;
}
