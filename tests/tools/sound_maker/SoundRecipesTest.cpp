// The game's sounds: short, within full scale, starting and ending at rest (no click), the crowd looping
// without a seam, and the files in assets/sounds/ exactly what the recipes make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/WavFile.h"
#include "tools/sound_maker/SoundRecipes.h"

namespace {

using SoundMaker::MadeSound;

const std::vector<MadeSound>& Sounds() {
  static const std::vector<MadeSound> sounds = SoundMaker::MakeSounds();
  return sounds;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  }
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(SoundRecipesTest, EverySoundTheGamePlaysIsMadeOnce) {
  std::set<std::string> names;
  for (const MadeSound& sound : Sounds()) {
    EXPECT_TRUE(names.insert(sound.Name).second) << sound.Name;
  }
  EXPECT_EQ(names, (std::set<std::string>{"kick", "save", "goal", "post", "bomb", "beep", "go", "whistle",
                                          "click", "crowd"}));
}

TEST(SoundRecipesTest, OneShotsAreShortLoudEnoughAndStartAndEndAtRest) {
  for (const MadeSound& sound : Sounds()) {
    if (sound.Loops) {
      continue;
    }
    const auto& s = sound.Pcm.Samples;
    SCOPED_TRACE(sound.Name);
    EXPECT_GT(sound.Pcm.Seconds(), 0.02);
    EXPECT_LE(sound.Pcm.Seconds(), 2.0);
    const auto peak = std::abs(*std::max_element(s.begin(), s.end(), [](auto a, auto b) {
      return std::abs(a) < std::abs(b);
    }));
    EXPECT_GE(peak, 0.4 * 32767);
    EXPECT_LE(peak, 0.95 * 32767);
    // At rest at both ends: a loud first or last sample is a click where the sound starts or stops.
    EXPECT_LE(std::abs(s.front()), 16);
    EXPECT_LE(std::abs(s.back()), 16);
    // The last 5 ms fade to nothing rather than being cut.
    const std::size_t tail = static_cast<std::size_t>(0.005 * sound.Pcm.SampleRate);
    EXPECT_LT(Rms(s, s.size() - tail, s.size()), 0.02);
  }
}

TEST(SoundRecipesTest, TheCrowdLoopsWithoutASeam) {
  const auto crowd = std::find_if(Sounds().begin(), Sounds().end(), [](const MadeSound& m) { return m.Loops; });
  ASSERT_NE(crowd, Sounds().end());
  EXPECT_EQ(crowd->Name, "crowd");
  EXPECT_GE(crowd->Pcm.Seconds(), 2.0);
  // The loop played twice over: around the point where it runs into itself, the level in 10 ms windows
  // neither dips (a fade) nor jumps (a cut between unlike parts) beyond how it varies everywhere else.
  const auto& one = crowd->Pcm.Samples;
  std::vector<std::int16_t> twice(one);
  twice.insert(twice.end(), one.begin(), one.end());
  const std::size_t window = static_cast<std::size_t>(0.01 * crowd->Pcm.SampleRate);
  std::vector<double> levels;
  for (std::size_t at = 0; at + window <= one.size(); at += window) {
    levels.push_back(Rms(one, at, at + window));
  }
  std::sort(levels.begin(), levels.end());
  const double median = levels[levels.size() / 2];
  const double low = levels[levels.size() / 100];
  const double high = levels[levels.size() - 1 - levels.size() / 100];
  for (int k = -4; k < 4; ++k) {
    const std::size_t at = one.size() + static_cast<std::size_t>(k * static_cast<int>(window));
    const double level = Rms(twice, at, at + window);
    EXPECT_GE(level, low) << "window " << k << " (median " << median << ")";
    EXPECT_LE(level, high) << "window " << k << " (median " << median << ")";
  }
  // And the waveform's step across the point is an ordinary step of this sound.
  double steps = 0;
  for (std::size_t i = 1; i < one.size(); ++i) {
    steps += std::pow((one[i] - one[i - 1]) / 32768.0, 2);
  }
  const double stepRms = std::sqrt(steps / static_cast<double>(one.size() - 1));
  EXPECT_LE(std::abs(one.front() - one.back()) / 32768.0, 4 * stepRms);
}

TEST(SoundRecipesTest, TheAssetsAreWhatTheRecipesMake) {
  const char* source = std::getenv("TH_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const MadeSound& sound : Sounds()) {
    const auto path = std::filesystem::path(source) / "assets" / "sounds" / (sound.Name + ".wav");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(bytes == Engine::Audio::EncodeWav(sound.Pcm))
        << path << " differs from its recipe: run scripts/make-sounds";
  }
}

}  // namespace
