#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"
#include "tests/support/FailureOf.h"

namespace {

using Engine::JsonReader;
using Engine::JsonWriter;
using Engine::Value;

struct FloatCase {
  float Input;
  const char* Text;
};

class JsonFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloatTest, ShortestRoundTripWithADecimalPoint) {
  std::string text;
  JsonWriter::AppendFloat(text, GetParam().Input);
  EXPECT_EQ(text, GetParam().Text);
  if (std::isfinite(GetParam().Input)) {
    EXPECT_EQ(std::stof(text), GetParam().Input) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Floats, JsonFloatTest,
                         ::testing::Values(FloatCase{3.0f, "3.0"}, FloatCase{12.5f, "12.5"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{812.25f, "812.25"},
                                           FloatCase{-0.5f, "-0.5"}, FloatCase{0.0f, "0.0"},
                                           FloatCase{1.0f / 3.0f, "0.33333334"},
                                           FloatCase{16777216.0f, "16777216.0"}, FloatCase{1e20f, "1.0e+20"},
                                           FloatCase{1.5e-7f, "1.5e-07"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "null"},
                                           FloatCase{std::numeric_limits<float>::infinity(), "null"}));

TEST(JsonWriterTest, StringsGetStandardEscapingAndKeepUtf8) {
  std::string text;
  JsonWriter::AppendEscaped(text, "say \"hi\"\\ /\n\t\r\b\f\x01\x1f é ✓");
  EXPECT_EQ(text, "\"say \\\"hi\\\"\\\\ /\\n\\t\\r\\b\\f\\u0001\\u001f é ✓\"");
}

TEST(JsonWriterTest, EscapingMatchesAGeneralWriterOnSeededRandomText) {
  // Pieces that take each path of the escaper, in runs long and short, so that escapes fall on every
  // position of its eight-byte steps and across the refills of its buffer.
  const std::string pieces[] = {"\"",
                                "\\",
                                "\n",
                                "\x01",
                                "\x1f",
                                "\x7f",
                                "/",
                                "é",
                                "✓",
                                "\xF0\x9F\x98\x80",
                                "a",
                                "plain text ",
                                "0123456789abcdef",
                                std::string(1, '\0')};
  std::mt19937 random(20270104);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) {
      text += pieces[random() % std::size(pieces)];
    }
    std::string written;
    JsonWriter::AppendEscaped(written, text);
    ASSERT_EQ(written, nlohmann::json(text).dump()) << round;
  }
}

TEST(JsonWriterTest, EachBrokenUtf8SequenceBecomesOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"é ✓ \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "é ✓ \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      {"a\xC0\xAF"
       "b",
       "a" + r + r + "b"},                               // overlong '/'
      {"\xE0\x80\xAF", r + r + r},                       // overlong, three bytes
      {"\xED\xA0\x80x", r + r + r + "x"},                // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},               // above U+10FFFF
      {"\xF5\xBF", r + r},                               // no such lead byte
      {"end \xE2\x82", "end " + r},                      // cut short at the end
      {"\xE2\x82 \xF0\x9F\x98\n", r + " " + r + "\\n"},  // cut short inside, then an escape
      {"\x80\xBF", r + r},                               // lone continuation bytes
      {"\xFF\x22", r + "\\\""},
  };
  for (const auto& [input, written] : cases) {
    std::string text;
    JsonWriter::AppendEscaped(text, input);
    EXPECT_EQ(text, "\"" + written + "\"") << input;
    JsonWriter w;
    w.BeginObject().Member(input, input).EndObject();
    const auto read = JsonReader::ParseObject(w.Text());
    ASSERT_EQ(read.size(), 1u) << input;
  }
}

TEST(JsonWriterTest, CompactObjectsAndArraysInWriteOrder) {
  JsonWriter w;
  w.BeginObject()
      .Member("b", 1)
      .Member("a", std::int64_t{9223372036854775807})
      .Member("f", 3.0f)
      .Member("ok", true)
      .Member("s", "x");
  w.Key("list").BeginArray().Int(1).Null().BeginObject().EndObject().String("y").EndArray();
  w.Key("raw").Raw("{\"n\":1}");
  w.EndObject();
  EXPECT_EQ(w.Text(),
            "{\"b\":1,\"a\":9223372036854775807,\"f\":3.0,\"ok\":true,\"s\":\"x\",\"list\":[1,null,{},\"y\"],"
            "\"raw\":{\"n\":1}}");
}

TEST(JsonWriterTest, WritesEveryValueKind) {
  JsonWriter w;
  w.BeginArray();
  for (const Value& v : {Value{}, Value{false}, Value{std::int32_t{-3}}, Value{std::int64_t{4}}, Value{2.5f},
                         Value{0.1}, Value{std::string("t")}, Value{Engine::RawJson{"[1]"}}}) {
    w.Write(v);
  }
  w.EndArray();
  EXPECT_EQ(w.Text(), "[null,false,-3,4,2.5,0.1,\"t\",[1]]");
}

TEST(JsonReaderTest, NumbersAreTypedByTheirText) {
  const auto members = JsonReader::ParseObject(
      R"({"i":3,"big":18446744073709551615,"f":2.5,"whole":3.0,"e":1e2,"b":true,"s":"\u00e9","n":null,"o":{"x":[1,2]}})");
  ASSERT_EQ(members.size(), 9u);
  EXPECT_EQ(members[0].second, Value{std::int64_t{3}});
  EXPECT_TRUE(std::holds_alternative<double>(members[1].second));
  EXPECT_EQ(members[2].second, Value{2.5});
  EXPECT_EQ(members[3].second, Value{3.0});
  EXPECT_EQ(members[4].second, Value{100.0});
  EXPECT_EQ(members[5].second, Value{true});
  EXPECT_EQ(members[6].second, Value{std::string("é")});
  EXPECT_TRUE(Engine::IsNull(members[7].second));
  EXPECT_EQ(members[8].second, Value{Engine::RawJson{R"({"x":[1,2]})"}});
}

TEST(JsonReaderTest, RefusesWhatIsNotAnObject) {
  for (const char* text : {"", "[1,2]", "{\"a\":", "{\"a\" 1}", "nul", "{} x"}) {
    EXPECT_THROW(JsonReader::ParseObject(text), Engine::JsonError) << text;
  }
}

std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReaderTest, RefusesNestingDeeperThanTheLimitBeforeParsing) {
  struct Case {
    std::string Text;
    const char* Failure;  // nullptr: the text is read
  };
  const Case cases[] = {
      {"{\"a\":" + Nested(255) + "}", nullptr},
      {"{\"a\":" + Nested(256) + "}", "arrays and objects nest deeper than 256 levels at line 1, column 261"},
      {Nested(70000), "nest deeper than 256 levels at line 1, column 257"},
      {std::string(70000, '['), "nest deeper than 256 levels"},
      {std::string(70000, '{'), "nest deeper than 256 levels"},
      {"{\n \"a\": {\"b\":\n" + Nested(70000) + "}}", "nest deeper than 256 levels at line 3, column 255"},
      // Brackets inside strings do not nest, an escaped quote does not end the string, an escaped
      // backslash does not hide the closing quote.
      {"{\"s\":\"" + std::string(70000, '[') + "\"}", nullptr},
      {"{\"s\":\"\\\"" + std::string(70000, '{') + "\"}", nullptr},
      {"{\"s\":\"\\\\\",\"a\":" + Nested(300) + "}", "nest deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    const std::string failure =
        TestSupport::FailureOf<Engine::JsonError>([&] { JsonReader::ParseObject(c.Text); });
    if (c.Failure == nullptr) {
      EXPECT_EQ(failure, "<no failure>") << c.Text.substr(0, 40);
    } else {
      EXPECT_NE(failure.find(c.Failure), std::string::npos) << c.Text.substr(0, 40) << ": " << failure;
    }
  }
}

TEST(ValueTest, IntegerReadersRoundHalfToEven) {
  struct Case {
    Value Input;
    std::int64_t Expected;
  };
  for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.4f, 2}, Case{2.6, 3},
                        Case{std::int64_t{7}, 7}, Case{std::int32_t{-1}, -1}}) {
    EXPECT_EQ(Engine::ToInteger(c.Input), c.Expected);
  }
  EXPECT_FALSE(Engine::ToInteger(Value{std::string("3")}));
  EXPECT_FALSE(Engine::ToInteger(Value{1e300}));
  EXPECT_EQ(Engine::ToBoolean(Value{0.0}), false);
  EXPECT_EQ(Engine::ToBoolean(Value{std::int64_t{2}}), true);
}

}  // namespace
