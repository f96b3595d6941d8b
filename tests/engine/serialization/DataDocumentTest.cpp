/*
 * Reads JSON through cursors (DataObject, DataArray, DataValue) and checks both the values and the
 * exact wording of failures. Most cases change one piece of GoodLevel, run it through ReadLevel
 * and compare the text of the DataError. That text joins the file name, the path of the fault and
 * what was expected. Read also reports keys in opened objects that the reader did not ask for, so
 * what a reader asks for defines what a document may contain.
 */
#include "engine/serialization/DataDocument.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/FailureOf.h"

namespace {

using Engine::DataDocument;
using Engine::DataError;
using Engine::DataObject;
using Engine::DataValue;

enum class Shot { Straight, Curved, Lob };
// The texts are matched against the document, and their order here is the order in which an error
// lists the choices.
constexpr std::pair<std::string_view, Shot> ShotNames[] = {
    {"straight", Shot::Straight}, {"curved", Shot::Curved}, {"lob", Shot::Lob}};

struct Step {
  Shot Kind;
  int Count;
  float TravelTime;
  float Spin;
};

struct Level {
  std::string Name;
  bool Loop;
  Engine::Vector3 Start;
  Engine::Color Tint;
  std::vector<Step> Steps;
};

// A loader written the way game code reads a level: required and optional fields, ranges, nested
// objects in an array, an enum, a vector and a colour.
Level ReadLevel(const DataObject& root) {
  Level level;
  level.Name = root.String("name");
  level.Loop = root.Bool("loop", false);
  level.Start = root.Vec3("start");
  level.Tint = root.Rgba("tint", Engine::Color::White());
  // The range bounds the number of elements, so an empty steps array is refused before the loop
  // starts.
  for (const DataValue step : root.Array("steps", {1, 16})) {
    const DataObject s = step.Object();
    // A step without a count gets 1, and a count that is given must lie from 1 to 5. The two zeros
    // are placeholders until the ball object is read.
    Step out{s.Enum("kind", ShotNames), s.Int("count", 1, {1, 5}), 0.0f, 0.0f};
    const DataObject ball = s.Object("ball");
    // The second argument decides the meaning: a braced pair is the range of a required field,
    // while a plain number, as for spin, is the default of an optional one.
    out.TravelTime = ball.Float("travelTime", {0.1, 10});
    out.Spin = ball.Float("spin", 0.0f);
    level.Steps.push_back(out);
  }
  return level;
}

const std::string GoodLevel = R"({
  "name": "Harbour",
  "start": [0, 1.5, -2],
  "tint": [1, 0.5, 0.25, 0.75],
  "steps": [
    {"kind": "straight", "ball": {"travelTime": 1.2}},
    {"kind": "curved", "count": 3, "ball": {"travelTime": 0.8, "spin": -0.5}},
    {"kind": "lob", "ball": {"travelTime": 2}}
  ]
})";

// Parsing and reading share one callback, so syntax errors and field errors come back the same
// way. A text that loads without a fault gives "<no failure>".
std::string LoadFailure(const std::string& text) {
  return TestSupport::FailureOf<DataError>(
      [&] { DataDocument::Parse(text, "levels/level_03.json").Read(ReadLevel); });
}

// Changes the first match only, so the search text has to pick out its place: {"travelTime": 2}
// with its closing brace matches the third step alone. If nothing matches, the expectation fails
// and replace then throws std::out_of_range for npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(DataDocumentTest, ReadsANestedLevelWithItsDefaults) {
  const Level level = DataDocument::Parse(GoodLevel, "levels/level_03.json").Read(ReadLevel);
  EXPECT_EQ(level.Name, "Harbour");
  EXPECT_FALSE(level.Loop);
  EXPECT_EQ(level.Start, Engine::Vector3(0.0f, 1.5f, -2.0f));
  EXPECT_EQ(level.Tint, Engine::Color(1.0f, 0.5f, 0.25f, 0.75f));
  ASSERT_EQ(level.Steps.size(), 3u);
  EXPECT_EQ(level.Steps[0].Kind, Shot::Straight);
  EXPECT_EQ(level.Steps[0].Count, 1);
  // 1.2 has no exact binary form, so it is compared with a tolerance. Values such as 1.5, -0.5 and
  // 2 are exact and compared as such.
  EXPECT_FLOAT_EQ(level.Steps[0].TravelTime, 1.2f);
  EXPECT_EQ(level.Steps[0].Spin, 0.0f);
  EXPECT_EQ(level.Steps[1].Kind, Shot::Curved);
  EXPECT_EQ(level.Steps[1].Count, 3);
  EXPECT_EQ(level.Steps[1].Spin, -0.5f);
  EXPECT_EQ(level.Steps[2].Kind, Shot::Lob);
  EXPECT_EQ(level.Steps[2].TravelTime, 2.0f);

  // A tint of three numbers is accepted too. The reader supplies the alpha, and the result has to
  // equal Color::Blue().
  const Level plain =
      DataDocument::Parse(Replaced(GoodLevel, R"("tint": [1, 0.5, 0.25, 0.75],)", R"("tint": [0, 0, 1],)"),
                          "levels/level_03.json")
          .Read(ReadLevel);
  EXPECT_EQ(plain.Tint, Engine::Color::Blue());
}

TEST(DataDocumentTest, AFaultNamesTheFileThePathAndWhatWasExpected) {
  struct Case {
    std::string From;
    std::string To;
    std::string Message;
  };
  // A wrong value is reported at its own path, but a missing, unknown or repeated key at the
  // object around it, as in /steps/2/ball for the misspelt travelTime. The root has an empty path,
  // which is left out of the text, as the "music" case shows. Expected keys are listed in the
  // order ReadLevel asks for them, and optional ones such as loop are included even when the
  // document lacks them.
  const Case cases[] = {
      {R"({"travelTime": 2})", R"({"travelTime": "2"})",
       "levels/level_03.json: /steps/2/ball/travelTime: expected a number from 0.1 to 10, found a string"},
      {R"({"travelTime": 2})", R"({"travelTime": 12})",
       "levels/level_03.json: /steps/2/ball/travelTime: expected a number from 0.1 to 10, found 12"},
      {R"({"travelTime": 2})", R"({"travelTme": 2})",
       "levels/level_03.json: /steps/2/ball: missing key \"travelTime\""},
      {R"("spin": -0.5)", R"("spni": -0.5)",
       "levels/level_03.json: /steps/1/ball: unknown key \"spni\" (expected one of: travelTime, spin)"},
      {R"("name": "Harbour",)", R"("name": "Harbour", "music": "calm",)",
       "levels/level_03.json: unknown key \"music\" (expected one of: name, loop, start, tint, steps)"},
      {R"("count": 3)", R"("count": 2.5)",
       "levels/level_03.json: /steps/1/count: expected an integer from 1 to 5, found 2.5"},
      {R"("count": 3)", R"("count": 6)",
       "levels/level_03.json: /steps/1/count: expected an integer from 1 to 5, found 6"},
      {R"("count": 3)", R"("count": 18446744073709551615)",
       "levels/level_03.json: /steps/1/count: expected an integer from 1 to 5, found 1.8446744073709552e+19"},
      {R"("curved")", R"("curvd")",
       "levels/level_03.json: /steps/1/kind: expected one of \"straight\", \"curved\", \"lob\", found "
       "\"curvd\""},
      {R"("curved")", R"(2)",
       "levels/level_03.json: /steps/1/kind: expected one of \"straight\", \"curved\", \"lob\", found a "
       "number"},
      {R"("kind": "lob", )", "", "levels/level_03.json: /steps/2: missing key \"kind\""},
      {R"("kind": "straight", )", R"("kind": "straight", "kind": "lob", )",
       "levels/level_03.json: /steps/0: repeats the key \"kind\""},
      {R"({"travelTime": 1.2})", R"([1.2])",
       "levels/level_03.json: /steps/0/ball: expected an object, found an array"},
      {R"("name": "Harbour",)", R"("name": "Harbour", "loop": "yes",)",
       "levels/level_03.json: /loop: expected a boolean, found a string"},
      {R"("name": "Harbour",)", R"("name": null,)",
       "levels/level_03.json: /name: expected a string, found null"},
      {R"([0, 1.5, -2])", R"([0, 1.5])",
       "levels/level_03.json: /start: expected an array of three numbers [x, y, z], found 2 elements"},
      {R"([0, 1.5, -2])", R"({"x": 0, "y": 1.5, "z": -2})",
       "levels/level_03.json: /start: expected an array of three numbers [x, y, z], found an object"},
      {R"([0, 1.5, -2])", R"([0, "1.5", -2])",
       "levels/level_03.json: /start/1: expected a number, found a string"},
      {R"([0, 1.5, -2])", R"([0, 1e300, -2])",
       "levels/level_03.json: /start/1: expected a number that fits a float, found 1e+300"},
      {R"([1, 0.5, 0.25, 0.75])", R"([255, 128, 64])",
       "levels/level_03.json: /tint/0: expected a number from 0 to 1, found 255"},
      {R"([1, 0.5, 0.25, 0.75])", R"([1, 0.5])",
       "levels/level_03.json: /tint: expected a colour [r, g, b] or [r, g, b, a], found 2 elements"},
      {R"("tint": [1, 0.5, 0.25, 0.75],)", R"("tint": [1, 0.5, 0.25, 0.75])",
       "levels/level_03.json: not valid JSON: parse error at line 5, column 9: syntax error while parsing "
       "object - unexpected string literal; expected '}'"},
      {R"({"travelTime": 2})", R"({"travelTime": 1e400})",
       "levels/level_03.json: not valid JSON: number overflow parsing '1e400'"},
      {R"("Harbour")", "\"Harb\xff\"",
       "levels/level_03.json: not valid JSON: parse error at line 2, column 16: syntax error while parsing "
       "value - invalid string: ill-formed UTF-8 byte; last read: '\"Harb\xff'"},
      {R"({"travelTime": 2})", "{\"travelTime\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
       "levels/level_03.json: arrays and objects nest deeper than 256 levels at line 8, column 296"},
  };
  for (const Case& c : cases) {
    // The replacement is cut to 60 characters because the deep nesting case would otherwise print
    // 140,000 brackets.
    EXPECT_EQ(LoadFailure(Replaced(GoodLevel, c.From, c.To)), c.Message) << c.To.substr(0, 60);
  }
}

TEST(DataDocumentTest, WholeDocumentsThatCannotBeALevel) {
  // The depth limit is checked before the syntax. A run of '{' is invalid JSON from its second
  // character, and the unclosed runs have no end, yet they get the same message as the balanced
  // one: column 257 is the first bracket past 256 levels.
  const std::pair<std::string, std::string> cases[] = {
      {"",
       "levels/level_03.json: not valid JSON: parse error at line 1, column 1: syntax error while parsing "
       "value - unexpected end of input; expected '[', '{', or a literal"},
      {"[1]", "levels/level_03.json: expected an object, found an array"},
      {R"({"name": "x", "start": [0, 0, 0], "steps": []})",
       "levels/level_03.json: /steps: expected an array of 1 to 16 elements, found 0 elements"},
      {std::string(70000, '[') + std::string(70000, ']'),
       "levels/level_03.json: arrays and objects nest deeper than 256 levels at line 1, column 257"},
      {std::string(70000, '['),
       "levels/level_03.json: arrays and objects nest deeper than 256 levels at line 1, column 257"},
      {std::string(70000, '{'),
       "levels/level_03.json: arrays and objects nest deeper than 256 levels at line 1, column 257"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(LoadFailure(text), message) << text.substr(0, 60);
  }
}

TEST(DataDocumentTest, TheErrorCarriesFilePathAndMessageApart) {
  try {
    DataDocument::Parse(R"({"a/b~c": [true, {"x": "s"}]})", "presets/calm.json")
        .Read([](const DataObject& root) { return root.Array("a/b~c").At(1).Object().Float("x"); });
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), "presets/calm.json");
    // The path is a JSON Pointer, in which "/" inside a key is written ~1 and "~" is written ~0.
    // So the key a/b~c becomes a~1b~0c and stays one segment, followed by index 1 and key x.
    EXPECT_EQ(e.Path(), "/a~1b~0c/1/x");
    EXPECT_EQ(e.Message(), "expected a number, found a string");
    EXPECT_STREQ(e.what(), "presets/calm.json: /a~1b~0c/1/x: expected a number, found a string");
  }
}

TEST(DataDocumentTest, OnlyKeysOfOpenedObjectsThatNoCodeAskedForAreUnknown) {
  const std::string text = R"({
    "presets": {"calm": {"volume": 0.5}, "storm": {"volume": 1, "gain": 2}},
    "mirror": {},
    "notes": {"free": "text"}
  })";
  struct Case {
    const char* Name;
    std::function<void(const DataObject&)> Read;
    std::string Failure;
  };
  // Two rules meet here. A key counts as asked for once Object, Get, Has or a typed getter names
  // it, or once Members walks over it. Keys are checked only in objects that were opened with
  // Object, so a value fetched with Get may contain anything.
  const Case cases[] = {
      {"every key asked for, notes fetched but never opened",
       [](const DataObject& root) {
         for (const auto& [name, preset] : root.Object("presets").Members()) {
           const DataObject p = preset.Object();
           // The results are dropped, as asking is what makes the keys known.
           p.Float("volume");
           // The calm preset has no gain, so the default keeps this from failing there.
           p.Float("gain", 1.0f);
         }
         root.Has("mirror");
         // Get makes notes known at the root without opening it, so its inner key "free" is not
         // reported.
         root.Get("notes");
       },
       "<no failure>"},
      {"a preset key nobody asked for",
       [](const DataObject& root) {
         for (const auto& [name, preset] : root.Object("presets").Members()) {
           // Enough for calm, which has just a volume. The storm preset also holds gain, and the
           // error names that preset's path.
           preset.Object().Float("volume");
         }
         root.Has("mirror");
         root.Get("notes");
       },
       "file.json: /presets/storm: unknown key \"gain\" (expected one of: volume)"},
      {"an opened object nobody read from",
       [](const DataObject& root) {
         // Fetched and not opened, so the unread volume and gain keys inside raise no error before
         // notes is reached.
         root.Get("presets");
         root.Has("mirror");
         // Opening the object is enough to have it checked. As no key was asked for, the message
         // has no list to offer.
         root.Object("notes");
       },
       "file.json: /notes: unknown key \"free\" (no keys are read here)"},
      {"a top-level key nobody asked for",
       [](const DataObject& root) {
         root.Get("presets");
         root.Get("notes");
       },
       "file.json: unknown key \"mirror\" (expected one of: presets, notes)"},
  };
  for (const Case& c : cases) {
    // The document is parsed afresh for each case, so keys asked for by one reader cannot count
    // for the next.
    EXPECT_EQ(TestSupport::FailureOf<DataError>([&] { DataDocument::Parse(text, "file.json").Read(c.Read); }),
              c.Failure)
        << c.Name;
  }
}

// A field that is a number or a [min, max] pair, the way a particle model gives a spread.
std::pair<float, float> Spread(const DataValue& value) {
  // Looking at the kind first avoids trying one shape and catching its failure. Anything that is
  // not a number goes on to Array, so the text "big" is reported as a missing array of 2 elements.
  if (value.Kind() == Engine::DataKind::Number) {
    // A single number stands for a spread without width: 3 gives the pair 3, 3.
    const float x = value.Float();
    return {x, x};
  }
  // Exactly two elements, which keeps At(0) and At(1) in range. With [1] the failure comes from
  // here and names the expected length.
  const Engine::DataArray pair = value.Array({2, 2});
  return {pair.At(0).Float(), pair.At(1).Float()};
}

TEST(DataDocumentTest, AFieldOfTwoShapesIsReadByItsKind) {
  // The second text is either the pair as printed or the whole error message, as both end up in
  // result below.
  const std::pair<std::string, std::string> cases[] = {
      {"3", "3 3"},
      {"[1, 2.5]", "1 2.5"},
      {"[1]", "t.json: /size: expected an array of 2 elements, found 1 element"},
      {"\"big\"", "t.json: /size: expected an array of 2 elements, found a string"},
  };
  for (const auto& [field, expected] : cases) {
    std::string result;
    try {
      const auto [low, high] =
          DataDocument::Parse("{\"size\": " + field + "}", "t.json").Read([](const DataObject& root) {
            return Spread(root.Get("size"));
          });
      result = fmt::format("{} {}", low, high);
    } catch (const DataError& e) {
      result = e.what();
    }
    EXPECT_EQ(result, expected) << field;
  }
}

TEST(DataDocumentTest, IntegersStayWithinIntWhateverTheRange) {
  // Far wider than int, so it would let 2147483648 through if the reader trusted the caller's
  // range alone.
  const Engine::DataIntRange wide{std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
  const std::pair<std::string, std::string> cases[] = {
      {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"2147483648", "t.json: /n: expected an integer from -2147483648 to 2147483647, found 2147483648"},
      {"-2147483649", "t.json: /n: expected an integer from -2147483648 to 2147483647, found -2147483649"},
  };
  for (const auto& [field, expected] : cases) {
    // The default range and the wide one must give the same outcome and the same message, which
    // shows that the requested range is narrowed to the limits of int.
    for (const Engine::DataIntRange range : {Engine::DataIntRange{}, wide}) {
      std::string result;
      try {
        result = std::to_string(
            DataDocument::Parse("{\"n\": " + field + "}", "t.json").Read([&](const DataObject& root) {
              return root.Int("n", range);
            }));
      } catch (const DataError& e) {
        result = e.what();
      }
      EXPECT_EQ(result, expected) << field;
    }
  }
}

TEST(DataDocumentTest, CursorsKeepTheirDocumentAlive) {
  // The DataDocument is a temporary that is gone after this statement, so the cursors themselves
  // have to keep the parsed data and the file name alive.
  const DataObject root =
      DataDocument::Parse(R"({"ball": {"speed": 4}, "marks": [1]})", "t.json").Root().Object();
  const DataObject ball = root.Object("ball");
  const Engine::DataArray marks = root.Array("marks");
  EXPECT_EQ(ball.Int("speed"), 4);
  EXPECT_EQ(marks.At(0).Int(), 1);
  // The message counts elements, not indexes: index 2 needs at least 3 of them.
  EXPECT_EQ(TestSupport::FailureOf<DataError>([&] { marks.At(2); }),
            "t.json: /marks: expected at least 3 elements, found 1 element");
  EXPECT_EQ(ball.Path(), "/ball");
  EXPECT_EQ(ball.File(), "t.json");
  // Fail lets reading code report a rule of its own, with the cursor's file and path put in front.
  EXPECT_EQ(TestSupport::FailureOf<DataError>([&] { ball.Fail("slower than the keeper"); }),
            "t.json: /ball: slower than the keeper");
}

}  // namespace
