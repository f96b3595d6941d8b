/*
 * Pins down the exact text the JSON writer produces and how the reader types, splits or refuses
 * its input. Writer checks compare whole strings, take nlohmann's output as the reference for
 * random text, and read broken UTF-8 back through the reader. Reader checks cover two entry
 * points: ReadObject sorts members into readable and unreadable ones and throws only when the
 * object itself is broken, while ParseObject also throws for a member it cannot read. Most checks
 * are tables walked by a loop, so a new case is usually a new row. The last part covers how values
 * convert to integers and booleans.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"
#include "tests/support/FailureOf.h"

namespace {

using Engine::JsonReader;
using Engine::JsonWriter;
using Engine::Value;

struct FloatCase {
  float Input;
  // The exact text expected, or "null" for a value that JSON has no number for.
  const char* Text;
};

class JsonFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloatTest, ShortestRoundTripWithADecimalPoint) {
  std::string text;
  JsonWriter::AppendFloat(text, GetParam().Input);
  EXPECT_EQ(text, GetParam().Text);
  // NaN and infinity are written as null, which std::stof would refuse with an exception, and NaN
  // would not equal itself anyway.
  if (std::isfinite(GetParam().Input)) {
    EXPECT_EQ(std::stof(text), GetParam().Input) << text;
    // As JSON readers read it: a double, then rounded to a float.
    EXPECT_EQ(static_cast<float>(std::stod(text)), GetParam().Input) << text;
  }
}

// Whole numbers keep a ".0", in exponent form too ("1.0e+20"), so that the reader, which types
// numbers by their text, gives a floating value back and not an integer. Negative values and zero
// follow the same rule.
INSTANTIATE_TEST_SUITE_P(
    Floats, JsonFloatTest,
    ::testing::Values(FloatCase{3.0f, "3.0"}, FloatCase{12.5f, "12.5"}, FloatCase{0.1f, "0.1"},
                      FloatCase{812.25f, "812.25"}, FloatCase{-0.5f, "-0.5"}, FloatCase{0.0f, "0.0"},
                      FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{16777216.0f, "16777216.0"},
                      FloatCase{1e20f, "1.0e+20"}, FloatCase{1.5e-7f, "1.5e-07"},
                      // Its shortest text, 7.038531e-26, read as a double, rounds to the next float.
                      FloatCase{7.038531e-26f, "7.0385307e-26"}, FloatCase{-7.038531e-26f, "-7.0385307e-26"},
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
  // The seed is fixed and the standard defines this generator's output, so a failing round fails
  // again on the next run. Taking remainders avoids the standard distributions, whose results
  // differ between libraries.
  std::mt19937 random(20270104);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Between 0 and 199 pieces, so the empty string can come up as well.
    const int count = static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) {
      text += pieces[random() % std::size(pieces)];
    }
    std::string written;
    JsonWriter::AppendEscaped(written, text);
    // dump() throws on ill-formed UTF-8, so a piece added to the table must be valid UTF-8 on its
    // own. The round number identifies the failing text, and the first mismatch ends the test.
    ASSERT_EQ(written, nlohmann::json(text).dump()) << round;
  }
}

TEST(JsonWriterTest, EachBrokenUtf8SequenceBecomesOneReplacementCharacter) {
  // U+FFFD, the replacement character, as UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  // Input on the left, the expected text between the quotes on the right. A sequence cut short
  // counts as one unit: E2 82 is a proper start and gives one replacement. In E0 80 AF the 80 may
  // not follow E0, so each of the three bytes is replaced alone. The literal holding C0 AF is
  // split before "b" because a hex escape would otherwise take the b as another digit.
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
    // The same broken text serves as name and as value. Reading it back shows that both were
    // repaired, since a name or value with ill-formed UTF-8 could not be read.
    JsonWriter w;
    w.BeginObject().Member(input, input).EndObject();
    const auto read = JsonReader::ParseObject(w.Text());
    ASSERT_EQ(read.size(), 1u) << input;
  }
}

TEST(JsonWriterTest, CompactObjectsAndArraysInWriteOrder) {
  JsonWriter w;
  // "b" is written before "a" to show that names are not sorted. The integer is the largest an
  // int64 holds and must appear with all its digits, not rounded through a double.
  w.BeginObject()
      .Member("b", 1)
      .Member("a", std::int64_t{9223372036854775807})
      .Member("f", 3.0f)
      .Member("ok", true)
      .Member("s", "x");
  // Key writes only the name, and the next value written belongs to it. The empty object inside
  // the list checks that commas are right after a null and after a nested close.
  w.Key("list").BeginArray().Int(1).Null().BeginObject().EndObject().String("y").EndArray();
  // Raw text goes in as it is, without quotes or escaping, so the caller must pass valid JSON.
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
    // Write chooses the form by the type the Value holds: RawJson is pasted as "[1]", while a
    // string would be quoted.
    w.Write(v);
  }
  w.EndArray();
  EXPECT_EQ(w.Text(), "[null,false,-3,4,2.5,0.1,\"t\",[1]]");
}

TEST(JsonReaderTest, NumbersAreTypedByTheirText) {
  // A point or an exponent makes a double, even for a whole number such as 3.0 or 1e2. An integer
  // too large for int64 becomes a double too: 18446744073709551615 is about twice the largest
  // int64. A nested object is not taken apart but kept as its raw text.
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
  for (const char* text : {"", "[1,2]", "{\"a\":", "{\"a\" 1}", "nul", "{} x", "{\"a\":1,}", "{,}"}) {
    EXPECT_THROW(JsonReader::ParseObject(text), Engine::JsonError) << text;
  }
}

TEST(JsonReaderTest, AMemberThatCannotBeReadLeavesTheOthersReadable) {
  struct Case {
    std::string Text;
    std::vector<std::pair<std::string, Value>> Readable;
    std::vector<std::pair<std::string, std::string>> Unreadable;  // name, a part of the reason
  };
  const Value five{std::int64_t{5}};
  // Each row gives the text, the members that must be readable, and the unreadable ones with a
  // part of the reason. The last row needs an explicit length, because a string built from a plain
  // literal would stop at the first zero byte. It shows that a zero byte after the object ends the
  // text, so the x behind it is not an error.
  const Case cases[] = {
      {R"({"Level":5,"note":1e400})", {{"Level", five}}, {{"note", "number overflow parsing '1e400'"}}},
      {R"({"note":-1e400,"Level":5})", {{"Level", five}}, {{"note", "number overflow"}}},
      {"{\"big\":1" + std::string(400, '0') + ",\"Level\":5}", {{"Level", five}}, {{"big", "overflow"}}},
      {R"({"list":[1,1e400],"Level":5})", {{"Level", five}}, {{"list", "overflow"}}},
      {R"({"word":tru,"Level":5})", {{"Level", five}}, {{"word", "syntax error"}}},
      {R"({"escape":"\q","Level":5})", {{"Level", five}}, {{"escape", "invalid string"}}},
      {"{\"bytes\":\"\xff\",\"Level\":5}", {{"Level", five}}, {{"bytes", "ill-formed UTF-8"}}},
      {R"({"\q":1,"Level":5})", {{"Level", five}}, {{"\\q", "the name cannot be read"}}},
      // A repeated name keeps its first place and its last value, readable or not.
      {R"({"Level":1e400,"x":1,"Level":5})", {{"Level", five}, {"x", Value{std::int64_t{1}}}}, {}},
      {R"({"Level":5,"Level":1e400})", {}, {{"Level", "overflow"}}},
      {"\xEF\xBB\xBF {}", {}, {}},
      {std::string("{\"Level\":5}\n\0\0\0x", 16), {{"Level", five}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    JsonReader::ObjectRead read;
    ASSERT_NO_THROW(read = JsonReader::ReadObject(c.Text));
    EXPECT_EQ(read.Readable, c.Readable);
    // Sizes are asserted first, because the loop below indexes both lists with the same i.
    ASSERT_EQ(read.Unreadable.size(), c.Unreadable.size());
    for (std::size_t i = 0; i < c.Unreadable.size(); ++i) {
      EXPECT_EQ(read.Unreadable[i].Key, c.Unreadable[i].first);
      EXPECT_NE(read.Unreadable[i].Why.find(c.Unreadable[i].second), std::string::npos)
          << read.Unreadable[i].Why;
      // The reason is meant for people, so the library's own "[json.exception..." prefix must not
      // be in it.
      EXPECT_FALSE(read.Unreadable[i].Why.starts_with("[json.exception")) << read.Unreadable[i].Why;
    }
  }
  // ParseObject turns the same unreadable member into an error that names it, although "a" could
  // be read.
  EXPECT_EQ(
      TestSupport::FailureOf<Engine::JsonError>([] { JsonReader::ParseObject(R"({"a":1,"n":1e400})"); }),
      "member \"n\" cannot be read: number overflow parsing '1e400'");
}

TEST(JsonReaderTest, SaysWhereTheObjectIsBroken) {
  // Lines and columns count from 1. Something left open is reported where it opens, not where the
  // text ends: in {"a":"open} that is column 6, the opening quote. The row with an explicit length
  // puts a zero byte inside the object, where it is an error at its own column 7.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"a\":1\n", "not a JSON object at line 3, column 1: expected ',' or '}' after a member"},
      {R"({"a":1,})", "at line 1, column 8: expected a member name in quotes"},
      {R"({"a":})", "at line 1, column 6: expected a value"},
      {R"({"a" 1})", "at line 1, column 6: expected ':' after a member name"},
      {R"({"a":"open})", "at line 1, column 6: a string is not closed"},
      {R"({"a":[1,{"b":2})", "at line 1, column 6: an array or object is not closed"},
      {R"({} {})", "at line 1, column 4: expected nothing after the object"},
      {std::string("{\"a\":1\0}", 9), "at line 1, column 7: expected ',' or '}' after a member"},
      {R"([{"a":1}])", "at line 1, column 1: expected an object"},
  };
  for (const auto& c : cases) {
    const std::string what =
        TestSupport::FailureOf<Engine::JsonError>([&] { JsonReader::ReadObject(c.first); });
    EXPECT_NE(what.find(c.second), std::string::npos) << c.first << ": " << what;
  }
}

// Nested(2) gives "[[]]": valid JSON exactly `depth` levels deep.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonReaderTest, RefusesNestingDeeperThanTheLimitBeforeParsing) {
  struct Case {
    std::string Text;
    const char* Failure;  // nullptr: the text is read
  };
  // The surrounding object counts as a level, so 255 arrays inside it reach the limit of 256 and
  // one more exceeds it. The position is that of the first bracket too many: after the five
  // characters {"a": the 256th bracket stands at column 261. Rows of only opening brackets are
  // broken JSON as well, yet the nesting must be what is reported.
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
      // FailureOf returns this text when nothing was thrown. Only the first 40 characters of the
      // input are printed, since some inputs run to 140000.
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
  // Exact halves go to the even neighbour, 2.5 to 2 but 3.5 to 4, and other fractions go to the
  // nearest integer.
  for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.4f, 2}, Case{2.6, 3},
                        Case{std::int64_t{7}, 7}, Case{std::int32_t{-1}, -1}}) {
    EXPECT_EQ(Engine::ToInteger(c.Input), c.Expected);
  }
  // No number is returned for a string, even one that holds digits, nor for a double far outside
  // the int64 range.
  EXPECT_FALSE(Engine::ToInteger(Value{std::string("3")}));
  EXPECT_FALSE(Engine::ToInteger(Value{1e300}));
  EXPECT_EQ(Engine::ToBoolean(Value{0.0}), false);
  EXPECT_EQ(Engine::ToBoolean(Value{std::int64_t{2}}), true);
}

}  // namespace
