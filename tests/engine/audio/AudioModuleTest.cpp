// The run's sound: off costs nothing, a file follows the run's clock frame by frame, voices are reused,
// and a machine without a device plays silently after one warning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/audio/WavFile.h"
#include "engine/run/RunModules.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Audio::AudioModule;
using Engine::Audio::AudioOutput;
using Engine::Audio::AudioSettings;
using Engine::Audio::PcmSound;

class AudioModuleTest : public TestSupport::EngineTest {
 protected:
  // A 1 kHz tone of `seconds` at full scale, faded in and out over a millisecond.
  std::filesystem::path Tone(const std::string& name, double seconds) {
    PcmSound tone;
    tone.SampleRate = 32000;
    const auto n = static_cast<std::size_t>(seconds * tone.SampleRate);
    for (std::size_t i = 0; i < n; ++i) {
      const double fade = std::min({1.0, i / 32.0, (n - 1 - i) / 32.0});
      tone.Samples.push_back(static_cast<std::int16_t>(30000 * fade * std::sin(2 * M_PI * 1000.0 * i / 32000)));
    }
    const auto path = DataDir / (name + ".wav");
    std::ofstream(path, std::ios::binary) << Engine::Audio::EncodeWav(tone);
    return path;
  }
  AudioModule& Audio() { return Engine::RunModules::Current().Get<AudioModule>(); }
  // Root-mean-square of the left channel over [from, to) seconds, 0..1.
  static double Rms(const PcmSound& mix, double from, double to) {
    const auto a = static_cast<std::size_t>(from * mix.SampleRate);
    const auto b = std::min(static_cast<std::size_t>(to * mix.SampleRate), mix.Samples.size() / 2);
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
      const double x = mix.Samples[2 * i] / 32768.0;
      sum += x * x;
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
  }
};

TEST_F(AudioModuleTest, OffLoadsNothingAndOpensNoDevice) {
  Audio().Configure(AudioSettings{});
  const auto sound = Audio().Load(Tone("tone", 0.1));
  EXPECT_FALSE(sound);
  EXPECT_FALSE(Audio().Play(sound));
  EXPECT_FALSE(Audio().Open());
  Frames(3);
  EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(AudioModuleTest, TheFileHoldsEachSoundFromTheFrameThatStartedIt) {
  const auto path = DataDir / "mix.wav";
  Audio().Configure({AudioOutput::WavFile, path, false});
  const auto tone = Audio().Load(Tone("tone", 0.05));
  ASSERT_TRUE(tone);
  ASSERT_TRUE(Audio().Open());
  Frames(30);
  // Started in frame 31, which the clock reaches at 31/60 s.
  Frames(1);
  EXPECT_TRUE(Audio().Play(tone));
  Frames(29);
  Runtime.reset();
  const PcmSound mix = Engine::Audio::ReadWav(path);
  EXPECT_EQ(mix.SampleRate, AudioModule::WavSampleRate);
  EXPECT_EQ(mix.Channels, 2);
  // Sixty frames of 1/60 s, 800 samples each at 48 kHz: the mix is written up to the clock's time in the
  // last frame.
  EXPECT_EQ(mix.Samples.size() / 2, 60u * 800u);
  const double start = 31.0 / 60.0;
  EXPECT_LT(Rms(mix, 0.0, start - 0.002), 1e-4);
  EXPECT_GT(Rms(mix, start + 0.002, start + 0.045), 0.2);
  EXPECT_LT(Rms(mix, start + 0.06, 1.0), 1e-4);
  EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0u);
}

TEST_F(AudioModuleTest, MutedTheFileIsSilentButAsLongAsTheRun) {
  const auto path = DataDir / "mute.wav";
  Audio().Configure({AudioOutput::WavFile, path, true});
  const auto tone = Audio().Load(Tone("tone", 0.5));
  Frames(1);
  Audio().Play(tone);
  Frames(20);
  Runtime.reset();
  const PcmSound mix = Engine::Audio::ReadWav(path);
  EXPECT_EQ(mix.Samples.size() / 2, 21u * 800u);
  EXPECT_EQ(Rms(mix, 0.0, 1.0), 0.0);
}

TEST_F(AudioModuleTest, ANewSoundBeyondTheVoicesTakesTheOldestAndItsHandleGoesDead) {
  Audio().Configure({AudioOutput::WavFile, DataDir / "voices.wav", false});
  const auto tone = Audio().Load(Tone("long", 2.0));
  std::vector<Engine::Audio::Voice> voices;
  for (std::size_t i = 0; i <= AudioModule::VoiceCount; ++i) {
    voices.push_back(Audio().Play(tone, 0.01f));
  }
  EXPECT_FALSE(Audio().Playing(voices.front()));
  for (std::size_t i = 1; i < voices.size(); ++i) {
    EXPECT_TRUE(Audio().Playing(voices[i])) << i;
  }
  // The dead handle no longer reaches the voice that now plays another sound.
  Audio().Stop(voices.front());
  EXPECT_TRUE(Audio().Playing(voices.back()));
  Audio().Stop(voices.back());
  EXPECT_FALSE(Audio().Playing(voices.back()));
}

TEST_F(AudioModuleTest, ABadSoundFileIsNamedOnceAndPlaysAsSilence) {
  Audio().Configure({AudioOutput::WavFile, DataDir / "bad.wav", false});
  std::ofstream(DataDir / "broken.wav") << "not a sound";
  EXPECT_FALSE(Audio().Load(DataDir / "broken.wav"));
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Warning, "broken.wav"));
  EXPECT_EQ(Log.Count(Engine::LogType::Warning), 1u);
  EXPECT_TRUE(Audio().Load(Tone("good", 0.1)));
}

TEST_F(AudioModuleTest, WithoutAnOutputDeviceTheRunPlaysSilentlyAfterOneWarning) {
  // OpenAL Soft reads its backend list when it first starts in this process: none of these exists.
  ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  Audio().Configure({AudioOutput::Speakers, {}, false});
  const auto first = Audio().Load(Tone("a", 0.1));
  const auto second = Audio().Load(Tone("b", 0.1));
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(Audio().Open());
  EXPECT_FALSE(Audio().Play(first));
  Frames(5);
  EXPECT_EQ(Log.Count(Engine::LogType::Warning), 1u);
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Warning, "the run plays silently"));
}

}  // namespace
