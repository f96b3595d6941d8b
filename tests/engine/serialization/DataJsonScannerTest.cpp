// The scanner that reads data files ahead of the general JSON parser hands over exactly the parser's
// events: the same when it reads a text through, never more than the parser's when it gives up part-way
// (the document is then read again by the parser). What it gives up on is still read, by the parser.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/DataDocument.h"
#include "engine/serialization/DataJsonScanner.h"
#include "engine/serialization/DataObject.h"
#include "engine/serialization/JsonReader.h"
#include "tests/support/FailureOf.h"

namespace {

using Json = nlohmann::json;

// Every event as a line; floats by their bits.
class Recorder final : public nlohmann::json_sax<Json> {
 public:
  // In the order received, so comparing two lists also compares the order of events.
  std::vector<std::string> Events;

  bool null() override { return Add("null"); }
  bool boolean(bool value) override { return Add(value ? "true" : "false"); }
  // The parser reports 7 as unsigned, -7 as integer and 1e5 as float, so the word in front checks
  // the chosen number type too.
  bool number_integer(number_integer_t value) override { return Add("integer " + std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add("unsigned " + std::to_string(value)); }
  // Comparing bits catches a last-digit rounding difference and tells -0.0 from 0.0. The number's
  // source text, the second argument, is left out of the comparison.
  bool number_float(number_float_t value, const string_t&) override {
    return Add("float " + std::to_string(std::bit_cast<std::uint64_t>(value)));
  }
  bool string(string_t& value) override { return Add("string " + value); }
  bool binary(binary_t&) override { return Add("binary"); }
  bool start_object(std::size_t) override { return Add("{"); }
  bool key(string_t& value) override { return Add("key " + value); }
  bool end_object() override { return Add("}"); }
  bool start_array(std::size_t) override { return Add("["); }
  bool end_array() override { return Add("]"); }
  // Adds no event, so for faulty text the list holds just what came before the fault.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // Returning true tells the caller to go on; false would end the parse early and cut the list
  // short.
  bool Add(std::string event) {
    Events.push_back(std::move(event));
    return true;
  }
};

struct Outcome {
  bool Scanned;
  std::vector<std::string> Scanner;
  std::vector<std::string> Parser;
};

// Feeds the same text to the scanner and to the general parser, each with its own recorder. The
// parser's return value is not kept: for faulty text its events up to the fault are what the tests
// need.
Outcome Both(const std::string& text) {
  Recorder scanner;
  Recorder parser;
  const bool scanned = Engine::ScanDataJson(text, scanner, Engine::JsonReader::MaxDepth);
  Json::sax_parse(text.begin(), text.end(), &parser);
  return {scanned, scanner.Events, parser.Events};
}

// The size check must come first, since std::equal reads as many elements of the second list as
// the first one has. Equal lists count as a prefix, and so does an empty one.
bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Turns the events into one line, so that a failed comparison can be read.
std::string Joined(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& event : events) {
    text += event + " | ";
  }
  return text;
}

TEST(DataJsonScannerTest, ReadsDataFilesThroughWithTheParsersEvents) {
  // Besides ordinary data these include number limits: the smallest positive double, the largest
  // one, and a value that needs 17 digits to be read back exactly.
  const char* const texts[] = {
      R"({"name": "level_01", "shots": [{"speed": 12.5, "curve": -0.25, "count": 3}], "on": true})",
      R"([0, -0, 7, -7, 123456789012345678, -123456789012345678, 0.1, -0.0, 1e5, 1E-5, 2.5e+3, 6.02e23])",
      R"(["", "\"", "\\", "\/", "\b\f\n\r\t", "a b~c/d", "{[,:]}"])",
      "{}", "[]", "null", "false", "  \t\r\n[ {  } , [ ] ]\n", "{\"a\":{\"b\":{\"c\":[[[1]]]}}}",
      "4.9e-324", "1.7976931348623157e308", "0.30000000000000004",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Outcome outcome = Both(text);
    EXPECT_TRUE(outcome.Scanned);
    EXPECT_EQ(Joined(outcome.Scanner), Joined(outcome.Parser));
  }
}

TEST(DataJsonScannerTest, GivesUpOnWhatItDoesNotReadAndTheParserStillReadsIt) {
  struct Case {
    const char* Text;
    const char* Read;
  };
  // The scanner leaves these to the parser: text beyond ASCII, escaped or raw, a byte order mark,
  // an integer of 19 digits (those of 18 are read through above), 2^64, which is one past the
  // largest unsigned value, and 1e-400, too small for a double. In the number rows "a" comes
  // first, so the scanner may already have handed over events that the second reading must not
  // duplicate.
  const Case cases[] = {
      {R"({"a": "caf\u00e9"})", "caf\xC3\xA9"},
      {"{\"a\": \"caf\xC3\xA9\"}", "caf\xC3\xA9"},
      {"\xEF\xBB\xBF{\"a\": \"bom\"}", "bom"},
      {R"({"a": "x", "n": 1234567890123456789})", "x"},
      {R"({"a": "y", "n": 18446744073709551616})", "y"},
      {R"({"a": "z", "n": 1e-400})", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const Outcome outcome = Both(c.Text);
    EXPECT_FALSE(outcome.Scanned);
    // May be shorter than the parser's list, but must not differ from it or run past it.
    EXPECT_TRUE(IsPrefix(outcome.Scanner, outcome.Parser)) << Joined(outcome.Scanner);
    EXPECT_EQ(Engine::DataDocument::Parse(c.Text, "t.json").Root().Object().String("a"), c.Read);
  }
}

TEST(DataJsonScannerTest, OnFaultyTextItStopsWithinTheParsersEventsAndTheParsersMessageStands) {
  const char* const texts[] = {
      "", " ", "{", "[1,]", "{\"a\" 1}", "{\"a\":}", "tru", "01", "1.", "-", "1e", ".5", "+1", "{} x",
      "[1 2]", "{\"a\":1,}", "\"tab\there\"", "/* c */ {}", "[1]]", "{\"a\":true x}", "[\"\\x\"]", "[1e400]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Outcome outcome = Both(text);
    EXPECT_FALSE(outcome.Scanned);
    EXPECT_TRUE(IsPrefix(outcome.Scanner, outcome.Parser)) << Joined(outcome.Scanner);
    std::string expected;
    try {
      // The library's own message is taken as the expected one, so the test does not fix its
      // wording. If nothing is thrown, expected stays empty and the assertion below ends the test.
      const Json parsed = Json::parse(text);
      ADD_FAILURE() << "parsed as " << parsed.dump();
    } catch (const Json::exception& e) {
      const std::string what = e.what();
      // Drops the library's bracketed exception id, as in "[json.exception...] parse error", and
      // keeps what follows it.
      expected = what.substr(what.find("] ") + 2);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(TestSupport::FailureOf<Engine::DataError>([&] { (void)Engine::DataDocument::Parse(text, "t.json"); })
                  .find("not valid JSON: " + expected),
              std::string::npos);
  }
}

// Keys k0, k1, ... and then `last`, in an object inside "a".
std::string ManyKeys(int count, const std::string& last) {
  // ManyKeys(2, "b") gives {"a": {"k0": 0, "k1": 1, "b": 0}}: count keys plus the last one, which
  // repeats an earlier key when it is given as k followed by a number below count.
  std::string text = R"({"a": {)";
  for (int i = 0; i < count; ++i) {
    text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  }
  return text + "\"" + last + "\": 0}}";
}

TEST(DataJsonScannerTest, ARepeatedKeyIsRefusedAtTheSamePointOnBothPaths) {
  // The 40 numbered keys and "b" differ, so a large object without a repeat is accepted with 41
  // members.
  EXPECT_EQ(Engine::DataDocument::Parse(ManyKeys(40, "b"), "t.json").Root().Object().Object("a").Size(), 41u);
  // Read through by the scanner, and left to the parser by the \u escape after the repeated key; in small
  // objects and in large ones.
  for (const std::string& text : {std::string(R"({"a": {"b": 1, "b": 2}})"),
                                 std::string(R"({"a": {"b": 1, "b": 2}, "c": "\u0041"})"),
                                 ManyKeys(40, "k3"), ManyKeys(16, "k15"), ManyKeys(15, "k0")}) {
    // The repeat comes as the 2nd, 41st, 17th or 16th key of its object, and it is either the key
    // just before it, the very first one or one in between.
    SCOPED_TRACE(text);
    EXPECT_NE(TestSupport::FailureOf<Engine::DataError>([&] { (void)Engine::DataDocument::Parse(text, "t.json"); })
                  .find("repeats the key"),
              std::string::npos);
  }
}

// Nested(3) gives [[[]]].
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// The limit is inclusive, and an enclosing object counts as one level: around Nested(limit - 1) it
// makes exactly limit levels and is accepted, around Nested(limit) it is one too many.
TEST(DataJsonScannerTest, NestingPastTheLimitIsRefusedAsThatBeforeAnyOtherFault) {
  const int limit = Engine::JsonReader::MaxDepth;
  EXPECT_TRUE(Both(Nested(limit)).Scanned);
  EXPECT_FALSE(Both(Nested(limit + 1)).Scanned);
  EXPECT_EQ(Engine::DataDocument::Parse("{\"a\": " + Nested(limit - 1) + "}", "t.json").Root().Object().Size(),
            1u);
  // Three of these texts hold something else before the deep part: a repeated key, an escape the
  // scanner gives up on, and a doubled comma. The nesting must still be what is reported.
  for (const std::string& text : {"{\"a\": " + Nested(limit) + "}", R"({"k": 1, "k": 2, "a": )" + Nested(limit) + "}",
                                  R"({"k": "\u0041", "a": )" + Nested(limit) + "}", "[1,, " + Nested(limit) + "]"}) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_NE(TestSupport::FailureOf<Engine::DataError>([&] { (void)Engine::DataDocument::Parse(text, "t.json"); })
                  .find("nest deeper than " + std::to_string(limit) + " levels"),
              std::string::npos);
  }
}

// Collects the text of the .json files under the source tree's assets folder. Without the
// environment variable it returns an empty list, which both callers turn into a failure so that
// they cannot pass without having read anything.
std::vector<std::string> AssetTexts() {
  const char* source = std::getenv("TH_SOURCE_DIR");
  std::vector<std::string> texts;
  if (source == nullptr) {
    return texts;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(source) / "assets")) {
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
    }
  }
  return texts;
}

TEST(DataJsonScannerTest, ReadsEveryAssetThroughWithTheParsersEvents) {
  const std::vector<std::string> texts = AssetTexts();
  ASSERT_FALSE(texts.empty()) << "TH_SOURCE_DIR names no folder with assets";
  for (const std::string& text : texts) {
    const Outcome outcome = Both(text);
    EXPECT_TRUE(outcome.Scanned) << text.substr(0, 80);
    // Compared inside EXPECT_TRUE so that a mismatch prints the start of the text and not the
    // asset's whole event list.
    EXPECT_TRUE(outcome.Scanner == outcome.Parser) << text.substr(0, 80);
  }
}

// Cut short and with bytes changed at random (seeded), an asset is read through only where the parser
// agrees event for event, and otherwise left within the parser's events.
TEST(DataJsonScannerTest, DamagedAssetsAreReadAlikeOrLeftWithinTheParsersEvents) {
  const std::vector<std::string> texts = AssetTexts();
  ASSERT_FALSE(texts.empty());
  // Whichever asset the directory iteration gives first; that order is unspecified.
  const std::string& text = texts.front();
  std::mt19937 random(20270104);
  // Mostly characters that mean something in JSON, so a change tends to alter the structure, a
  // number or a literal, plus a control byte and a byte outside ASCII.
  const std::string bytes = "{}[],:\"\\ 0-1.eE+tfnu\x01\xC3";
  for (int round = 0; round < 400; ++round) {
    // The + 1 lets the cut fall anywhere from an empty text to the whole asset.
    std::string damaged = text.substr(0, random() % (text.size() + 1));
    const int changes = static_cast<int>(random() % 3);
    // An empty text has no byte to change, and the modulo below would divide by zero.
    for (int i = 0; i < changes && !damaged.empty(); ++i) {
      damaged[random() % damaged.size()] = bytes[random() % bytes.size()];
    }
    const Outcome outcome = Both(damaged);
    // Either outcome is fine for damaged text; what is checked is that a full read matches the
    // parser exactly and that giving up leaves a prefix.
    if (outcome.Scanned) {
      ASSERT_TRUE(outcome.Scanner == outcome.Parser) << damaged;
    } else {
      ASSERT_TRUE(IsPrefix(outcome.Scanner, outcome.Parser)) << damaged;
    }
  }
}

}  // namespace
