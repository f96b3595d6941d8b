/*
 * Checks that the advertising id is fetched from the platform once and then served from a cache
 * that ends with the run. Ask records the answers, and Frames lets a pending one arrive.
 */
#include "kits/event_kit/AdvertisingIdUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/platform/AdvertisingId.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::EventKit::AdvertisingIdUtils;

class AdvertisingIdUtilsTest : public TestSupport::EngineTest {
 protected:
  // Asks, and notes whether the answer came at once, inside the call.
  void Ask() {
    // True just while the call below runs, so an answer delivered on a later frame is recorded
    // with AtOnce false.
    _asking = true;
    AdvertisingIdUtils::GetAsyncAdvertisingId([this](const std::optional<std::string>& id) {
      Answers.push_back({id, _asking});
    });
    _asking = false;
  }
  struct Answer {
    std::optional<std::string> Id;
    bool AtOnce;
  };
  std::vector<Answer> Answers;

 private:
  bool _asking = false;
};

TEST_F(AdvertisingIdUtilsTest, TheRunAsksThePlatformOnceThenAnswersFromItsCache) {
  Ask();
  EXPECT_TRUE(Answers.empty()) << "the platform answers on a later frame";
  Frames(2);
  ASSERT_EQ(Answers.size(), 1u);
  EXPECT_EQ(Answers[0].Id, Engine::AdvertisingId::StableId());
  Ask();
  ASSERT_EQ(Answers.size(), 2u);
  EXPECT_TRUE(Answers[1].AtOnce);
}

TEST_F(AdvertisingIdUtilsTest, ANewRunStartsWithoutTheCachedId) {
  Ask();
  Frames(2);
  ASSERT_EQ(Answers.size(), 1u);
  // The old runtime is destroyed first; a plain assignment would construct the second while the
  // first still exists.
  Runtime.reset();
  Runtime = std::make_unique<Engine::Runtime>();
  // A fresh question now yields nullopt, which tells it apart from an id left by the first run.
  Engine::AdvertisingId::SetReportNone(true);
  Ask();
  EXPECT_EQ(Answers.size(), 1u) << "not from the last run's cache";
  Frames(2);
  ASSERT_EQ(Answers.size(), 2u);
  EXPECT_EQ(Answers[1].Id, std::nullopt);
}

}  // namespace
