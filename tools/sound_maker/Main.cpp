// Writes the game's synthesised sounds as 16-bit mono WAV files into a folder (scripts/make-sounds passes
// assets/sounds).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/audio/WavFile.h"
#include "tools/sound_maker/SoundRecipes.h"

// Exits with 2 for wrong arguments and 1 when the folder or a file fails; sounds written before a
// failure stay.
int main(int argc, char** argv) {
  const std::string usage = "usage: sound_maker DIR\nwrites the game's sounds as DIR/<name>.wav\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  // A leading dash is taken for an unknown option; such a folder can be given as "./-name".
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::cerr << "sound_maker: expected one folder\n" << usage;
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // An existing folder is no error, so the tool can run again over its own output.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "sound_maker: cannot make '" << folder.string() << "': " << error.message() << '\n';
    return 1;
  }
  for (const SoundMaker::MadeSound& sound : SoundMaker::MakeSounds()) {
    const std::filesystem::path path = folder / (sound.Name + ".wav");
    const std::string bytes = Engine::Audio::EncodeWav(sound.Pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open also ends up here, since writing to a failed stream fails. The flush brings
    // out errors such as a full disk, which the destructor would swallow.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      std::cerr << "sound_maker: cannot write '" << path.string() << "'\n";
      return 1;
    }
    std::cout << path.string() << ": " << sound.Pcm.Seconds() << " s\n";
  }
  return 0;
}
