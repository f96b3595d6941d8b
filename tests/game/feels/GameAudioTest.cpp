// The game's sounds in play: the kick sounds when the ball leaves the foot, a save swells the crowd, a bomb
// blasts only when the keeper touches it, and a conceded ball rings the woodwork only when it went in by a
// post or the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/audio/WavFile.h"
#include "engine/run/RunModules.h"
#include "game/feels/GameAudio.h"
#include "game/scene/GamePrefabs.h"
#include "tests/game/gameplay/GameSceneTest.h"
#include "tests/support/TempDir.h"

namespace GameTests {
namespace {

class GameAudioTest : public GameSceneTest {
 protected:
  Feels::GameAudio& AddAudio() {
    Engine::RunModules::Current().Get<Engine::Audio::AudioModule>().Configure(
        {Engine::Audio::AudioOutput::WavFile, Files / "mix.wav", false});
    auto& audio = Engine::GameObject::Create("Sound").AddComponent<Feels::GameAudio>();
    Essentials::GameEvent<Essentials::OnBallShoot>::AddListener(this, &GameAudioTest::OnKick);
    Essentials::GameEvent<Essentials::OnBombBlast>::AddListener(this, &GameAudioTest::OnBlast);
    return audio;
  }
  void OnKick(const Essentials::OnBallShoot&) { KickFrames.push_back(Runtime->Time().FrameCount); }
  void OnBlast(const Essentials::OnBombBlast& e) { Blasts.push_back(e.Position); }

  TestSupport::TempDir Files;
  std::vector<std::uint64_t> KickFrames;
  std::vector<Engine::Vector3> Blasts;
};

TEST_F(GameAudioTest, TheKickSoundsFromTheFrameTheBallLeavesTheFoot) {
  AddAudio();
  Start({Level("one", {Shot(0.0f, 0.8f)})});
  Launch();
  ASSERT_TRUE(StepUntil([&] { return !KickFrames.empty(); }, 600));
  Steps(3);
  ASSERT_EQ(KickFrames.size(), 1u);
  Runtime.reset();
  const auto mix = Engine::Audio::ReadWav(Files / "mix.wav");
  const auto rms = [&](double from, double to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * mix.SampleRate) * 2;
    const auto b = std::min(static_cast<std::size_t>(to * mix.SampleRate) * 2, mix.Samples.size());
    for (std::size_t i = a; i < b; ++i) {
      sum += std::pow(mix.Samples[i] / 32768.0, 2);
    }
    return std::sqrt(sum / static_cast<double>(b - a));
  };
  const double kick = static_cast<double>(KickFrames.front()) / 60.0;
  EXPECT_GT(rms(kick, kick + 1.0 / 30), 3 * rms(kick - 0.1, kick - 0.005));
}

TEST_F(GameAudioTest, ASaveSwellsTheCrowd) {
  Feels::GameAudio& audio = AddAudio();
  // The second ball is still in the air when the swell has died down.
  Start({Level("one", {Shot(0.0f, 0.8f), Shot(1.0f, 6.0f)})});
  Launch();
  EXPECT_EQ(audio.Swell(), 0.0f);
  Gameplay::Ball& ball = *CurrentLevel().AllBalls().front();
  UntilCatchable(ball);
  Touch(ball);
  EXPECT_EQ(audio.Swell(), 1.0f);
  // It dies away over its time.
  Steps(120);
  EXPECT_LT(audio.Swell(), 0.5f);
  EXPECT_GT(audio.Swell(), 0.0f);
}

TEST_F(GameAudioTest, ABombTouchedByTheKeeperBlastsOnceWhereItWas) {
  AddAudio();
  Start({Level("bombs", {Shot(0.0f, 0.8f, true)})});
  Launch();
  Gameplay::Ball& bomb = *CurrentLevel().AllBalls().front();
  UntilCatchable(bomb);
  const Engine::Vector3 at = bomb.GetTransform().Position();
  Touch(bomb);
  Touch(bomb);
  ASSERT_EQ(Blasts.size(), 1u);
  EXPECT_EQ(Blasts.front(), at);
}

TEST_F(GameAudioTest, ABombThatLandsMakesNoBlast) {
  AddAudio();
  Start({Level("landed", {Shot(0.0f, 0.8f, true), Shot(0.5f, 0.8f)})});
  Launch();
  Gameplay::Ball& bomb = *CurrentLevel().AllBalls().front();
  ASSERT_TRUE(StepUntil([&bomb] { return bomb.DeadBall(); }, 600));
  EXPECT_TRUE(Blasts.empty());
}

TEST_F(GameAudioTest, OnlyABallByAPostOrTheBarRingsTheWoodwork) {
  Feels::GameAudio& audio = AddAudio();
  audio.PostHalfWidth = Scene::GoalHalfWidth;
  audio.CrossbarHeight = Scene::GoalHeight;
  const float w = Scene::GoalHalfWidth;
  const float h = Scene::GoalHeight;
  const struct {
    Engine::Vector3 At;
    bool Rings;
  } cases[] = {
      {{0, 1.0f, 0}, false},           // the middle of the goal
      {{0, 0.5f, w - 0.3f}, true},     // inside the right post
      {{0, 0.5f, -w + 0.3f}, true},    // inside the left post
      {{0, 0.5f, w + 0.4f}, true},     // just wide of the post
      {{0, 0.5f, w + 1.5f}, false},    // well wide
      {{0, h - 0.2f, 0}, true},        // under the bar
      {{0, h + 0.3f, 1.0f}, true},     // just over the bar
      {{0, h + 1.5f, 1.0f}, false},    // well over
      {{0, 1.2f, w - 1.0f}, false},    // near the post but not by it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(audio.NearWoodwork(c.At), c.Rings) << c.At.x << ", " << c.At.y << ", " << c.At.z;
  }
}

}  // namespace
}  // namespace GameTests
