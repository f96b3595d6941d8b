// The game's sounds as recipes: each a name (its file is assets/sounds/<name>.wav), whether it loops, and
// the function that synthesises it. The same build always makes the same samples.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace SoundMaker {

struct MadeSound {
  std::string Name;
  // The crowd bed plays in a loop: its end runs into its start without a seam.
  bool Loops = false;
  Engine::Audio::PcmSound Pcm;
};

std::vector<MadeSound> MakeSounds();

}  // namespace SoundMaker
