// The engine showcase: a window with a small scene (see ShowcaseScene.h); F1 opens the debug console.
#include "engine/app/Runner.h"
#include "engine/platform/CommandLine.h"
#include "samples/engine_showcase/ShowcaseScene.h"

int main(int argc, char** argv) {
  Engine::CommandLine commandLine("engine_showcase",
                                  "Shows textured lit meshes, world texts, a trail, particle effects and a "
                                  "tweened UI panel; F1 toggles the debug "
                                  "console.");
  Engine::WindowSettings window;
  window.Title = "Engine showcase";
  Engine::Runner::AddWindowOptions(commandLine, window);
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  const Engine::RunnerOptions& options = commandLine.Options();
  // A headless run never draws: the grass is not painted for it.
  const auto grass = options.Headless ? Showcase::TexturePixels::None : Showcase::TexturePixels::Painted;
  return Engine::Runner::Run({"com.tarnhollow.engine_showcase", "1.0.0"}, options,
                             [grass] { Showcase::Build(grass); }, window);
}
