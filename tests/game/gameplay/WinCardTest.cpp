// The win card's stars count the goals let in, and its message says the same.
#include <gtest/gtest.h>

#include <string>

#include "game/managers/UIManager.h"
#include "game/ui/WinStars.h"
#include "template/ui/WinWindow.h"
#include "tests/game/gameplay/GameSceneTest.h"

namespace GameTests {
namespace {

class WinCardTest : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  Gameplay::Ball& BallOf(std::size_t index) { return *CurrentLevel().AllBalls().at(index); }
};

TEST_P(WinCardTest, TheStarsAndTheMessageCountTheGoalsLetIn) {
  const int conceded = GetParam();
  // Three balls well away from the standing goalkeeper: the first `conceded` get in, the rest are saved.
  Start({Level("Three", {Shot(3.0f), Shot(-3.0f), Shot(2.6f)})});
  Launch();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t results = Stops.size();
    if (static_cast<int>(i) >= conceded) {
      UntilCatchable(BallOf(i));
      Touch(BallOf(i));
    }
    ASSERT_TRUE(StepUntil([&] { return Stops.size() > results; }, 1200));
  }
  ASSERT_TRUE(StepUntil([this] { return !Ends.empty(); }, 600));
  ASSERT_TRUE(Ends.front().Win);
  const UI::WinStars& stars = *Managers::GameGraph::UIManager().WinWindow->GetComponent<UI::WinStars>();
  const int expected = conceded == 0 ? 3 : conceded == 1 ? 2 : 1;
  EXPECT_EQ(stars.Lit(), expected);
  ASSERT_EQ(stars.Stars.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(stars.Stars[static_cast<std::size_t>(i)]->GetColor() == Engine::Color::White(), i < expected)
        << "star " << i;
  }
  const std::string message = stars.Message->GetText();
  EXPECT_EQ(message, UI::WinStars::MessageFor(conceded));
  EXPECT_EQ(message.find("Great saves!") != std::string::npos, conceded == 1) << message;
}

INSTANTIATE_TEST_SUITE_P(Conceded, WinCardTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace GameTests
