/*
 * Checks the level, score, currency and perk counters, and the reading of a saved level, against a
 * real data store. A test usually seeds the store under the counter's key, calls Init to load it,
 * changes the counter, then compares the recorded events and the stored value. The order of event
 * and store write is part of what is checked, and it differs: level and currency raise first,
 * while score stores first. A counter given a null store still counts but writes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "template/core/DataManagerImpl.h"
#include "template/services/CurrencyImpl.h"
#include "template/services/CurrencySOImpl.h"
#include "template/services/LevelImpl.h"
#include "template/services/PerkImpl.h"
#include "template/services/PerkSOImpl.h"
#include "template/services/SavedLevel.h"
#include "template/services/ScoreImpl.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace ZNV::PrototypeTemplate;

// Holds the store and the event log as members, so both outlive the counters that the test bodies
// create as locals and whose listeners write here.
class CountersTest : public TestSupport::EngineTest {
 protected:
  template <typename E>
  void Record(E& event, const std::string& name) {
    // The event's own address serves as the subscriber key, so one test can record several events.
    // Tests that need a second listener on the same event pass the store's address instead. The
    // generic lambda picks the int or float overload of Text by the event's value type.
    event.Subscribe(&event, [this, name](auto value) { Events.push_back(name + " " + Text(value)); });
  }
  static std::string Text(std::int32_t v) { return std::to_string(v); }
  // Keeps three characters: 0.5 becomes "0.500000" and then "0.5". A value of 10 or more would
  // lose its decimals, so this suits small numbers only.
  static std::string Text(float v) { return std::to_string(static_cast<double>(v)).substr(0, 3); }
  int Stored(const std::string& key) { return DataReaders::ToInt(Store.GetData(key)); }

  DataManagerImpl Store{"Save"};
  std::vector<std::string> Events;
};

// --- Level ---

TEST_F(CountersTest, LevelUpRaisesLevelThenProgressionAndStoresInMemoryOnly) {
  // The key is "Level_", the counter's name, then "_level"; with the name "Level" the word appears
  // twice.
  Store.SetData("Level_Level_level", 4);
  LevelImpl level("Level");
  level.Init(&Store);
  EXPECT_EQ(level.Level(), 4);
  Record(level.OnLevelChanged(), "level");
  Record(level.OnProgressionChanged(), "progression");
  // The counter's event comes before its store write: a listener still reads the old stored value.
  level.OnLevelChanged().Subscribe(
      &Store, [this](std::int32_t) { Events.push_back("stored " + Text(Stored("Level_Level_level"))); });
  level.SetProgression(0.5f);
  // Drops the event raised by SetProgression, so the list holds only what LevelUp causes.
  Events.clear();
  level.LevelUp();
  // From level 4, the level event carries 5 while the store still holds 4; the progression then
  // falls from 0.5 to 0 and raises its own event.
  EXPECT_EQ(Events, (std::vector<std::string>{"level 5", "stored 4", "progression 0.0"}));
  EXPECT_EQ(Stored("Level_Level_level"), 5);
  EXPECT_EQ(level.Progression(), 0.0f);
  // The new level is in the store's memory, but nothing has been written to disk.
  EXPECT_FALSE(Engine::Files::Exists(DataDir / "Save.data"));
}

TEST_F(CountersTest, LevelSetToTheSameValueStillRaisesBothEvents) {
  LevelImpl level("Level");
  level.Init(&Store);
  Record(level.OnLevelChanged(), "level");
  Record(level.OnProgressionChanged(), "progression");
  // The counter is already at 0: setting a level does not compare it with the old one, and it
  // resets the progression each time.
  level.SetLevel(0);
  EXPECT_EQ(Events, (std::vector<std::string>{"level 0", "progression 0.0"}));
}

TEST_F(CountersTest, LevelWithoutStoreStartsAtZeroAndStoresNothing) {
  LevelImpl level("Level");
  level.Init(nullptr);
  // Negative levels are accepted as they are, without clamping.
  level.SetLevel(-3);
  EXPECT_EQ(level.Level(), -3);
  EXPECT_FALSE(Store.HasData("Level_Level_level"));
}

TEST_F(CountersTest, LevelReadsStoredFloatsToTheNearestEven) {
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Ordinary rounding away from
  // zero would give 3 for the first.
  for (const auto& [stored, expected] :
       std::vector<std::pair<Engine::Value, int>>{{3.0, 3}, {2.5, 2}, {3.5, 4}}) {
    Store.SetData("Level_demo_level", stored);
    LevelImpl level("demo");
    level.Init(&Store);
    EXPECT_EQ(level.Level(), expected);
  }
}

TEST_F(CountersTest, LevelStartsAtZeroWithAnErrorLineWhenTheStoredValueIsNoInt) {
  struct Case {
    Engine::Value Stored;
    const char* Held;
    const char* Why;
  };
  // A wrong type and a number too large for 32 bits are treated alike: 2147483648 is one more than
  // the largest int. The error line quotes the value as JSON text, hence the quotation marks
  // around the string.
  const Case cases[] = {
      {std::string("three"), "\"three\"", "Cannot read a string value as an int"},
      {1e10, "1.0e+10", "Cannot read a double value as an int"},
      {std::int64_t{2147483648}, "2147483648", "Cannot read a long value as an int"},
      {true, "true", "Cannot read a bool value as an int"},
  };
  for (const auto& [stored, held, why] : cases) {
    Log.Clear();
    Store.SetData("Level_demo_level", stored);
    LevelImpl level("demo");
    // Init must not throw on bad data, since the counter is expected to start at 0 instead.
    ASSERT_NO_THROW(level.Init(&Store)) << why;
    EXPECT_EQ(level.Level(), 0) << why;
    EXPECT_EQ(Log.Lines(Engine::LogType::Error),
              std::vector<std::string>{std::string("[ZNV][DataManager] Key \"Level_demo_level\" holds ") +
                                       held + ": " + why + "; it counts as 0"});
  }
  // A negative level is the counter's to keep.
  Store.SetData("Level_demo_level", -3);
  LevelImpl level("demo");
  level.Init(&Store);
  EXPECT_EQ(level.Level(), -3);
}

TEST_F(CountersTest, ASavedLevelThatIsNoLevelBecomesZeroInTheStoreAndItsFile) {
  struct Case {
    Engine::Value Stored;
    std::int32_t Level;
    const char* Held;  // nullptr: no error line, and nothing written
  };
  // The accepted rows include a numeric string, a whole double, negative zero and the largest int.
  // The refused ones lie just outside the range or are not whole: 4.5 is turned down here,
  // although the level counter rounds such values. The smallest int is written as a subtraction
  // because 2147483648 does not fit an int, so negating it directly would give a wider type.
  const Case cases[] = {
      {std::int64_t{7}, 7, nullptr},
      {4.0, 4, nullptr},
      {std::string("12"), 12, nullptr},
      {std::int64_t{2147483647}, 2147483647, nullptr},
      {-0.0, 0, nullptr},
      {std::int64_t{-1}, 0, "-1"},
      {std::int32_t{-2147483647 - 1}, 0, "-2147483648"},
      {std::int64_t{2147483648}, 0, "2147483648"},
      {1e300, 0, "1.0e+300"},
      {4.5, 0, "4.5"},
      {std::string("four"), 0, "\"four\""},
      {std::string("-3"), 0, "\"-3\""},
      {true, 0, "true"},
      {Engine::RawJson{"[4]"}, 0, "[4]"},
  };
  const std::filesystem::path file = Store.Path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Held != nullptr ? c.Held : "a level");
    Log.Clear();
    // Removing the file first means that a file found afterwards was written during this pass. The
    // accepted rows also show that neither SetData nor a successful Read writes one.
    std::filesystem::remove(file);
    Store.SetData("Level", c.Stored);
    EXPECT_EQ(SavedLevel::Read(Store, "Level"), c.Level);
    if (c.Held == nullptr) {
      EXPECT_TRUE(Log.Lines(Engine::LogType::Error).empty());
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    EXPECT_EQ(
        Log.Lines(Engine::LogType::Error),
        std::vector<std::string>{std::string("[ZNV][Level] Key \"Level\" holds ") + c.Held +
                                 ", which is no level (a whole number from 0 to 2147483647): starting at "
                                 "level 0, saved as 0"});
    // The bad value is replaced in the file too, so the next start reads a plain 0 without another
    // error.
    EXPECT_EQ(Engine::Files::ReadAll(file), R"({"Level":0})");
  }
  // Nothing there: 0, saved, without an error.
  Log.Clear();
  // A missing key also yields 0 and is written out, but it is a normal first start and logs
  // nothing.
  std::filesystem::remove(file);
  Store.RemoveData("Level");
  EXPECT_EQ(SavedLevel::Read(Store, "Level"), 0);
  EXPECT_TRUE(Log.Lines(Engine::LogType::Error).empty());
  EXPECT_EQ(Engine::Files::ReadAll(file), R"({"Level":0})");
}

// --- Score ---

TEST_F(CountersTest, AStoredValueThatIsNoIntCountsAsZeroWithAnErrorLineAndTheCounterStarts) {
  struct Case {
    const char* Key;
    std::function<std::int32_t()> Start;  // makes the counter over the store and reads its value
  };
  // Each counter lives only inside its lambda and gives back the value it loaded. The three keys
  // show the naming schemes; the perk's name is lower-cased in its key.
  const Case cases[] = {
      {"Score_run_score",
       [this] {
         ScoreImpl score("run");
         score.Init(&Store);
         return score.Score();
       }},
      {"Currency_gold_value",
       [this] {
         CurrencyImpl gold("gold");
         gold.Init(&Store);
         return gold.Value();
       }},
      {"Perks_speed_level",
       [this] {
         PerkImpl perk("Speed", 1.0f, 0.25f, 100, 50, 5);
         perk.Init(&Store);
         return perk.Level();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    Log.Clear();
    Store.SetData(c.Key, std::int64_t{2147483648});
    // Starts at -1 so that a result of 0 can only come from the counter.
    std::int32_t value = -1;
    ASSERT_NO_THROW(value = c.Start());
    EXPECT_EQ(value, 0);
    EXPECT_EQ(
        Log.Lines(Engine::LogType::Error),
        std::vector<std::string>{std::string("[ZNV][DataManager] Key \"") + c.Key +
                                 "\" holds 2147483648: Cannot read a long value as an int; it counts as 0"});
  }
}

TEST_F(CountersTest, ScoreStoresBeforeRaisingAndTheHighscoreFollows) {
  Store.SetData("Score_run_score", 10);
  // The highscore key has a leading underscore, which the score key lacks.
  Store.SetData("_Score_run_highscore", 12);
  ScoreImpl score("run");
  score.Init(&Store);
  Record(score.OnScoreChanged(), "score");
  Record(score.OnHighscoreChanged(), "highscore");
  score.OnScoreChanged().Subscribe(
      &Store, [this](std::int32_t) { Events.push_back("stored " + Text(Stored("Score_run_score"))); });
  score.IncreaseScore(5);
  // 10 + 5 = 15 passes the stored best of 12, so a highscore event follows. The listener already
  // reads 15 from the store, the reverse of the level counter's order.
  EXPECT_EQ(Events, (std::vector<std::string>{"score 15", "stored 15", "highscore 15"}));
  EXPECT_EQ(Stored("_Score_run_highscore"), 15);
}

TEST_F(CountersTest, ScoreEqualToTheHighscoreRaisesNoHighscoreEvent) {
  ScoreImpl score("run");
  score.Init(&Store);
  score.SetScore(12);
  Record(score.OnHighscoreChanged(), "highscore");
  // A best score must be beaten, not equalled: 12 against 12 raises nothing, and 12 - 20 = -8
  // leaves the best at 12.
  score.SetScore(12);
  score.IncreaseScore(-20);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(score.Highscore(), 12);
}

TEST_F(CountersTest, ScoreResetsAndResetScoreKeepsTheBest) {
  ScoreImpl score("run");
  score.Init(&Store);
  score.SetScore(20);
  // ResetScore clears the running score and keeps the stored best of 20; Reset, below, clears
  // both. It raises "score 0" even though the score is already 0.
  score.ResetScore();
  EXPECT_EQ(Stored("_Score_run_highscore"), 20);
  Record(score.OnScoreChanged(), "score");
  Record(score.OnHighscoreChanged(), "highscore");
  score.Reset();
  EXPECT_EQ(Events, (std::vector<std::string>{"score 0", "highscore 0"}));
  EXPECT_EQ(Stored("Score_run_score"), 0);
  EXPECT_EQ(Stored("_Score_run_highscore"), 0);
}

// --- Currency ---

TEST_F(CountersTest, CurrencySpendsOnlyWhatIsThere) {
  CurrencyImpl gold("gold");
  gold.Init(&Store);
  gold.SetCurrency(10);
  Record(gold.OnValueChanged(), "value");
  // One more than the balance is refused without an event, while spending the exact balance of 10
  // is allowed and leaves 0.
  EXPECT_FALSE(gold.SpendCurrency(11));
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(gold.SpendCurrency(10));
  EXPECT_EQ(Events, std::vector<std::string>{"value 0"});
  EXPECT_EQ(Stored("Currency_gold_value"), 0);
  EXPECT_TRUE(gold.CanSpendCurrency(0));
  EXPECT_FALSE(gold.CanSpendCurrency(1));
}

TEST_F(CountersTest, CurrencyRaisesBeforeStoringAndAcceptsAnySign) {
  CurrencyImpl gold("gold");
  gold.Init(&Store);
  gold.SetCurrency(3);
  gold.OnValueChanged().Subscribe(&Store, [this](std::int32_t v) {
    Events.push_back(Text(v) + " stored " + Text(Stored("Currency_gold_value")));
  });
  // A negative gain is a plain addition without a floor: 3 - 5 = -2. The listener still reads 3,
  // because the store is written after the event.
  gold.GainCurrency(-5);
  EXPECT_EQ(gold.Value(), -2);
  EXPECT_EQ(Events, std::vector<std::string>{"-2 stored 3"});
  EXPECT_EQ(Stored("Currency_gold_value"), -2);
}

TEST_F(CountersTest, CurrencyLoadsItsStoredValueAndWithoutStoreStoresNothing) {
  Store.SetData("Currency_gold_value", std::int64_t{42});
  CurrencyImpl gold("gold");
  gold.Init(&Store);
  EXPECT_EQ(gold.Value(), 42);
  CurrencyImpl free("free");
  // Without a store the currency keeps its value in memory only, so its key never appears.
  free.Init(nullptr);
  free.GainCurrency(7);
  EXPECT_EQ(free.Value(), 7);
  EXPECT_FALSE(Store.HasData("Currency_free_value"));
}

TEST_F(CountersTest, ACurrencyAssetIsSharedByEveryUser) {
  // Loading the same name twice gives the same object, not a copy. Init and gains made through one
  // pointer are therefore seen by listeners attached through the other.
  std::shared_ptr<CurrencySOImpl> a = CurrencySOImpl::Load("coins");
  std::shared_ptr<CurrencySOImpl> b = CurrencySOImpl::Load("coins");
  ASSERT_EQ(a, b);
  EXPECT_EQ(a->CurrencyName(), "coins");
  EXPECT_NE(CurrencySOImpl::Load("gems"), a);
  a->Init(&Store);
  Record(b->OnValueChanged(), "seen by b");
  a->GainCurrency(9);
  EXPECT_EQ(b->Value(), 9);
  EXPECT_EQ(Events, std::vector<std::string>{"seen by b 9"});
  EXPECT_EQ(Stored("Currency_coins_value"), 9);
}

TEST_F(CountersTest, AMissingAssetFails) {
  EXPECT_THROW(CurrencySOImpl::Load("no_such_currency"), Engine::FileError);
}

// --- Perks ---

TEST_F(CountersTest, PerkValueAndCostGrowWithTheLevel) {
  PerkImpl perk("Speed", 1.0f, 0.25f, 100, 50, 5);
  perk.Init(nullptr);
  // The value is 1.0 + 4 × 0.25 = 2.0 and the cost is 100 + 4 × 50 = 300; both grow linearly from
  // their level 0 amounts.
  perk.SetLevel(4);
  EXPECT_FLOAT_EQ(perk.Value(), 2.0f);
  EXPECT_EQ(perk.Cost(), 300);
}

TEST_F(CountersTest, PerkClampsToTheMaximumAndLevelUpThereRaisesAgain) {
  PerkImpl perk("Speed", 1.0f, 0.25f, 100, 50, 5);
  perk.Init(&Store);
  Record(perk.OnPerkLevelChanged(), "level");
  // 9 is cut to the maximum of 5. LevelUp at the maximum leaves the level at 5 but raises the
  // event again, so listeners cannot take an event as proof of a change.
  perk.SetLevel(9);
  EXPECT_EQ(perk.Level(), 5);
  EXPECT_TRUE(perk.IsMaxLevel());
  perk.LevelUp();
  EXPECT_EQ(Events, (std::vector<std::string>{"level 5", "level 5"}));
  EXPECT_EQ(Stored("Perks_speed_level"), 5);
}

TEST_F(CountersTest, PerkRefusesANegativeLevelAndChangesNothing) {
  PerkImpl perk("Speed", 1.0f, 0.25f, 100, 50, 5);
  perk.Init(&Store);
  perk.SetLevel(2);
  try {
    // A level above the range is clamped, but a negative one throws, and it does so before the
    // level or the store changes.
    perk.SetLevel(-1);
    FAIL() << "a negative level was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Cannot set a negative level for the perk Speed");
  }
  EXPECT_EQ(perk.Level(), 2);
  EXPECT_EQ(Stored("Perks_speed_level"), 2);

  // The stored level passes through the same check, so a negative one makes Init throw, whereas
  // the level counter keeps -3.
  Store.SetData("Perks_speed_level", -4);
  PerkImpl stored("Speed", 1.0f, 0.25f, 100, 50, 5);
  EXPECT_THROW(stored.Init(&Store), std::invalid_argument);
}

TEST_F(CountersTest, PerkInitRaisesAndStoresEvenWithoutAStoredLevel) {
  PerkImpl perk("Speed", 1.0f, 0.25f, 100, 50, 5);
  // Recording starts before Init because Init itself raises the event, even when nothing is
  // stored.
  Record(perk.OnPerkLevelChanged(), "level");
  perk.Init(&Store);
  EXPECT_EQ(Events, std::vector<std::string>{"level 0"});
  EXPECT_EQ(Stored("Perks_speed_level"), 0);
}

TEST_F(CountersTest, PerkKeysAreLowerCasedByUnicodeRules) {
  // Lower-casing only ASCII letters would leave most of these names unchanged. The Greek one also
  // depends on position: the capital sigma at the end of the word becomes the final form ς.
  const std::pair<const char*, const char*> cases[] = {
      {"Speed", "speed"}, {"ÉCLAT", "éclat"}, {"ÄRGER Ø", "ärger ø"}, {"ΟΔΟΣ", "οδος"}, {"ДОЖДЬ", "дождь"},
  };
  for (const auto& [name, lower] : cases) {
    PerkImpl perk(name, 1.0f, 0.25f, 100, 50, 5);
    perk.Init(&Store);
    perk.SetLevel(3);
    EXPECT_EQ(Stored(std::string("Perks_") + lower + "_level"), 3) << name;
  }
}

TEST_F(CountersTest, ThePerkAssetStoresWithoutPrefix) {
  std::shared_ptr<PerkSOImpl> perk = PerkSOImpl::Load("speed");
  EXPECT_EQ(PerkSOImpl::Load("speed"), perk);
  EXPECT_EQ(perk->PerkName(), "Speed");
  EXPECT_EQ(perk->MaxLevel(), 5);
  // Two different values under the two keys show which one the asset uses: it loads 3 from the
  // unprefixed key, LevelUp writes 4 there, and the prefixed key keeps its 1.
  Store.SetData("speed_level", 3);
  Store.SetData("Perks_speed_level", 1);
  perk->Init(&Store);
  EXPECT_EQ(perk->Level(), 3);
  perk->LevelUp();
  EXPECT_EQ(Stored("speed_level"), 4);
  EXPECT_EQ(Stored("Perks_speed_level"), 1);
  EXPECT_FLOAT_EQ(perk->Value(), 2.0f);
  EXPECT_EQ(perk->Cost(), 300);
}

}  // namespace
