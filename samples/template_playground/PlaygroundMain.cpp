// The template playground: three cubes on a meadow, moved by drags and the arrow keys, in colour
// ambiences switched by the buttons or the keys 1 to 4.
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Runner.h"
#include "engine/app/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "samples/template_playground/PlaygroundScene.h"

namespace {

// Puts a comma and space before a tag once the text holds something, so "Day" and "Night" give
// "Day, Night" and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& tag : tags) {
    text += (text.empty() ? "" : ", ") + tag;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::CommandLine commandLine("template_playground",
                                  "Cubes moved by the swerve, joystick and keyboard controllers over a scene "
                                  "that the ambience buttons and the keys 1 to 4 recolour.");
  bool list = false;
  std::optional<std::string> ambience;
  commandLine.AddFlag("--list-ambiences", "print the preset's ambience tags, one a line, and exit",
                      [&] { list = true; });
  commandLine.AddOption("--ambience", "TAG", "activate the ambience TAG at start",
                        [&](std::string_view tag) { ambience = std::string(tag); });
  Engine::WindowSettings window;
  window.Title = "Template playground";
  Engine::Runner::AddWindowOptions(commandLine, window);
  if (const auto exit = commandLine.Parse(argc, argv)) {
    return *exit;
  }
  const Engine::AppIdentity app{"com.tarnhollow.template_playground", "1.0.0"};

  std::vector<std::string> tags;
  try {
    // The preset names the scene's shared assets, so it is read inside a running engine.
    Engine::Application::Configure(app.Identifier, app.Version, commandLine.Options().DataDir);
    Engine::Runtime runtime;
    tags = Playground::AmbienceTags();
  } catch (const std::exception& e) {
    std::cerr << "template_playground: " << e.what() << "\n";
    return 1;
  }
  if (list) {
    for (const std::string& tag : tags) {
      std::cout << tag << "\n";
    }
    return 0;
  }
  if (ambience && std::find(tags.begin(), tags.end(), *ambience) == tags.end()) {
    std::cerr << "template_playground: unknown ambience \"" << *ambience << "\" (known: " << Joined(tags)
              << ")\n";
    return 2;
  }
  // A headless run never draws: its textures are not painted.
  const auto pixels =
      commandLine.Options().Headless ? Playground::TexturePixels::None : Playground::TexturePixels::Painted;
  return Engine::Runner::Run(
      app, commandLine.Options(), [&] { Playground::Build(ambience, pixels); }, window);
}
