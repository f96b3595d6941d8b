// The game's sound, end to end: a headless autoplay run written to a WAV file sounds at the frames of its
// kicks and saves; headless runs without a file, and muted runs, open no device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Moment {
  int Frame;
  std::string What;
};

// The "play: frame N what" lines of --trace-play.
std::vector<Moment> Moments(const std::string& output) {
  std::vector<Moment> moments;
  const std::regex line(R"(play: frame (\d+) (\w+))");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
    moments.push_back({std::stoi((*it)[1]), (*it)[2]});
  }
  return moments;
}

// Root-mean-square of both channels over [from, to) seconds, 0..1 of full scale.
double Rms(const Engine::Audio::PcmSound& mix, double from, double to) {
  const auto a = static_cast<std::size_t>(std::max(0.0, from) * mix.SampleRate) * 2;
  const auto b = std::min(static_cast<std::size_t>(to * mix.SampleRate) * 2, mix.Samples.size());
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) {
    sum += std::pow(mix.Samples[i] / 32768.0, 2);
  }
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

class GameSoundE2eTest : public ::testing::Test {
 protected:
  TestSupport::ProgramRun Game(const std::string& flags, const std::string& environment = "") {
    return TestSupport::RunProgram(environment + " " + std::string(TH_GAME_EXECUTABLE) +
                                   " --headless --offline --data-dir " + (Dir / "data").string() + " " + flags);
  }
  TestSupport::TempDir Dir;
};

TEST_F(GameSoundE2eTest, AnAutoplayRecordingSoundsAtEachKickAndSave) {
  const auto wav = Dir / "run.wav";
  const TestSupport::ProgramRun run =
      Game("--autoplay --seed 3 --seconds 60 --trace-play --audio-wav " + wav.string());
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, Not(HasSubstr("audio:")));
  const Engine::Audio::PcmSound mix = Engine::Audio::ReadWav(wav);
  ASSERT_EQ(mix.Channels, 2);
  // As long as the run: 3600 frames of 1/60 s.
  EXPECT_EQ(mix.Samples.size(), 3600u * mix.SampleRate / 60 * 2);

  const std::vector<Moment> moments = Moments(run.Output);
  int kicks = 0;
  int saves = 0;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const Moment& m = moments[i];
    if (m.What != "kick" && m.What != "save") {
      continue;
    }
    // Only moments with nothing else of play in the half second before, so the window before is quiet.
    if (i > 0 && m.Frame - moments[i - 1].Frame < 30) {
      continue;
    }
    // Frame n plays at n frame steps on the run's clock.
    const double t = m.Frame / 60.0;
    const double before = Rms(mix, t - 0.05, t - 0.005);
    const double after = Rms(mix, t, t + 0.045);
    EXPECT_GT(after, 0.05) << m.What << " at frame " << m.Frame;
    EXPECT_GT(after, 2.5 * before) << m.What << " at frame " << m.Frame << ": before " << before;
    ++(m.What == "kick" ? kicks : saves);
  }
  EXPECT_GE(kicks, 4) << run.Output;
  EXPECT_GE(saves, 2) << run.Output;
  // The crowd is there throughout, and the mix never clips.
  EXPECT_GT(Rms(mix, 0.5, 1.5), 0.005);
  const auto peak = *std::max_element(mix.Samples.begin(), mix.Samples.end(),
                                      [](auto a, auto b) { return std::abs(a) < std::abs(b); });
  EXPECT_LT(std::abs(peak), 32767);
}

TEST_F(GameSoundE2eTest, MutedTheFileIsSilentAndAsLongAsTheRun) {
  const auto wav = Dir / "mute.wav";
  const TestSupport::ProgramRun run = Game("--autoplay --frames 600 --mute --audio-wav " + wav.string());
  ASSERT_EQ(run.Status, 0) << run.Output;
  const Engine::Audio::PcmSound mix = Engine::Audio::ReadWav(wav);
  EXPECT_EQ(mix.Samples.size(), 600u * mix.SampleRate / 60 * 2);
  EXPECT_EQ(Rms(mix, 0.0, 10.0), 0.0);
}

TEST_F(GameSoundE2eTest, AHeadlessRunWithoutAFileOpensNoDevice) {
  // With no backend that could open, a run that tried would warn.
  const TestSupport::ProgramRun run = Game("--autoplay --frames 300", "ALSOFT_DRIVERS=no-such-backend");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_THAT(run.Output, Not(HasSubstr("audio:")));
}

TEST_F(GameSoundE2eTest, AFileThatIsNotAWavOrCannotBeWrittenIsRefused) {
  const TestSupport::ProgramRun named = Game("--frames 5 --audio-wav " + (Dir / "run.mp3").string());
  EXPECT_EQ(named.Status, 2);
  EXPECT_THAT(named.Output, HasSubstr("--audio-wav writes a WAV file"));
  const auto nowhere = Dir / "no" / "folder" / "run.wav";
  const TestSupport::ProgramRun unwritable = Game("--frames 5 --audio-wav " + nowhere.string());
  EXPECT_NE(unwritable.Status, 0);
  EXPECT_THAT(unwritable.Output, HasSubstr(nowhere.string()));
  EXPECT_THAT(unwritable.Output, HasSubstr("cannot be created"));
}

}  // namespace
