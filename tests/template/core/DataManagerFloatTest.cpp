// Floats through the store's file: what SaveData writes, a new store of the same name reads back as the
// same 32-bit float, bit for bit; what JSON cannot hold is written as null and said so.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "template/core/DataManagerImpl.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::LogType;
using Engine::Value;
using namespace ZNV::PrototypeTemplate;

// Fixture for stores that live as files in the test's data directory. Each test saves through one
// store object, lets it go out of scope, then builds a second one of the same name, so the values
// it reads have passed through the file.
class DataManagerFloatTest : public TestSupport::EngineTest {
 protected:
  // A store named "Save" is kept at Save.data in the data directory; the last test needs this path
  // for the file text and for the error line that quotes it.
  std::string FileOf(const std::string& name) { return (DataDir / (name + ".data")).string(); }
  // Index 0 gives "f0" and 12 gives "f12", so a key leads straight back to its place in the list
  // of written values.
  static std::string KeyOf(std::size_t index) {
    std::string key = "f";
    key += std::to_string(index);
    return key;
  }
};

TEST_F(DataManagerFloatTest, EveryEdgeFloatReadsBackAsItself) {
  using Limits = std::numeric_limits<float>;
  struct Case {
    const char* Key;
    float Value;
  };
  // These sit where a float's text or conversion is most likely to slip: both ends of the range,
  // the step from denormal to normal, the sign of zero, and powers of two at or past integer
  // widths. The last one guards against rounding twice, first to double and then to float, which
  // can land on a neighbouring float.
  const Case cases[] = {
      {"max", Limits::max()},
      {"lowest", -Limits::max()},
      {"denormal_min", Limits::denorm_min()},
      {"negative_denormal_min", -Limits::denorm_min()},
      {"largest_denormal", std::nextafter(Limits::min(), 0.0f)},
      {"min_normal", Limits::min()},
      {"zero", 0.0f},
      {"negative_zero", -0.0f},
      {"third", 1.0f / 3.0f},
      {"below_max", std::nextafter(Limits::max(), 0.0f)},
      {"two_to_24", 16777216.0f},
      {"two_to_31", 2147483648.0f},
      {"two_to_63", 9223372036854775808.0f},
      {"two_to_64", 18446744073709551616.0f},
      {"large_odd_integer", 16777215.0f},
      {"a_tenth", 0.1f},
      {"double_rounding", 7.038531e-26f},
  };
  {
    DataManagerImpl store("Save");
    for (const Case& c : cases) {
      store.SetData(c.Key, c.Value);
    }
    store.SaveData();
  }
  Log.Clear();
  DataManagerImpl again("Save");
  EXPECT_EQ(Log.Count(LogType::Error), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    ASSERT_TRUE(again.HasData(c.Key));
    float read = 0.0f;
    ASSERT_NO_THROW(read = DataReaders::ToFloat(again.GetData(c.Key)));
    // Bits are compared because == calls 0.0f and -0.0f equal, which would hide a lost sign: their
    // patterns are 0 and 0x80000000.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(c.Value))
        << read << " for " << c.Value;
  }
}

TEST_F(DataManagerFloatTest, RandomFloatsReadBackAsThemselves) {
  // Bit patterns over the whole range, all in one file; NaN and infinity are the case below.
  std::mt19937 random(20270104);
  std::vector<float> written;
  {
    DataManagerImpl store("Save");
    // The loop counts accepted floats, not draws, since patterns with all exponent bits set are
    // infinity or NaN and are skipped.
    while (written.size() < 100000) {
      const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (std::isfinite(f)) {
        // The size is read before the push, so key "f0" belongs to written[0] and the second loop
        // can rebuild each key from its index.
        store.SetData(KeyOf(written.size()), f);
        written.push_back(f);
      }
    }
    store.SaveData();
  }
  DataManagerImpl again("Save");
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const std::string key = KeyOf(i);
    // Starts as NaN, which is never among the written values, so a read that throws still counts
    // as wrong below.
    float read = std::numeric_limits<float>::quiet_NaN();
    try {
      read = DataReaders::ToFloat(again.GetData(key));
    } catch (const std::exception& e) {
      ADD_FAILURE() << key << " (" << written[i] << "): " << e.what();
    }
    // The counter rises on a mismatch alone, and the message stops after five, so a broken
    // conversion does not print up to 100000 failures.
    if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(written[i]) && ++wrong <= 5) {
      ADD_FAILURE() << key << ": wrote " << written[i] << ", read " << read;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(DataManagerFloatTest, NaNAndInfinityAreWrittenAsNullWithAnErrorLineAndReadAsAbsent) {
  {
    DataManagerImpl store("Save");
    store.SetData("Level", 3);
    store.SetData("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetData("up", std::numeric_limits<double>::infinity());
    store.SetData("down", -std::numeric_limits<float>::infinity());
    // In memory until the file is read again.
    EXPECT_TRUE(std::isnan(DataReaders::ToFloat(store.GetData("nan"))));
    store.SaveData();
  }
  // Keys are written in byte order, not in the order they were set: the capital in "Level" sorts
  // before the lower-case names. The error lines below follow the same order.
  EXPECT_EQ(Engine::Files::ReadAll(FileOf("Save")), R"({"Level":3,"down":null,"nan":null,"up":null})");
  const auto errors = Log.Lines(LogType::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "[ZNV][DataManager] Key \"down\" of " + FileOf("Save") +
                           " holds -inf, which JSON cannot hold: written as null, so it reads as absent");
  EXPECT_NE(errors[1].find("Key \"nan\" of "), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("Key \"up\" of "), std::string::npos) << errors[2];

  Log.Clear();
  DataManagerImpl again("Save");
  EXPECT_EQ(Log.Count(LogType::Error), 0u);
  EXPECT_FALSE(again.HasData("nan"));
  EXPECT_FALSE(again.HasData("up"));
  EXPECT_FALSE(again.HasData("down"));
  EXPECT_EQ(DataReaders::ToInt(again.GetData("Level")), 3);
}

}  // namespace
