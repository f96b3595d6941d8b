/*
 * Checks reading and writing of .NET binary serialization streams against stored fixtures and
 * hand-built bytes. Single root strings go both ways through WriteRootString and ReadRootString.
 * Larger streams are parsed into a Graph, whose objects refer to one another by id. A Slot, the
 * content of a member or array element, is null (std::monostate), a Primitive or a Reference, so
 * the tests follow references through the graph to reach strings, classes and arrays. The last
 * tests feed in truncated, deeply nested and misnamed input.
 */
#include "engine/serialization/Nrbf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/serialization/NrbfGraph.h"
#include "tests/support/FailureOf.h"
#include "tests/support/NrbfStreams.h"

using namespace Engine::Nrbf;
using ::testing::HasSubstr;

namespace {

using Bytes = TestSupport::NrbfBytes;

std::string Fixture(const std::string& name) {
  return TestSupport::NrbfFixture(name);
}

// The slot must hold a Reference to a class object. For null or another kind of object std::get
// throws, which fails the test. The result points into the graph, so the graph has to outlive it.
const ClassObject& ClassAt(const Graph& graph, const Slot& slot) {
  return std::get<ClassObject>(graph.Get(std::get<Reference>(slot).Id));
}
std::string StringAt(const Graph& graph, const Slot& slot) {
  return std::get<StringObject>(graph.Get(std::get<Reference>(slot).Id)).Value;
}

}  // namespace

TEST(NrbfRootString, InstallationIdStreamIsTheSixtyBytesOfTheFileLayout) {
  const std::string id = "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c";
  // The header takes 17 bytes: one for the record type and four integers, root id 1, header id -1
  // and version 1.0. The string record follows with type 6, object id 1, length 0x24 (36) and the
  // text, and 11 ends the stream. That makes 17 + 6 + 36 + 1 = 60 bytes.
  const std::string expected =
      Bytes().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(6).I32(1).U8(0x24).Raw(id).U8(11);
  const std::string written = WriteRootString(id);
  ASSERT_EQ(written.size(), 60u);
  EXPECT_EQ(written, expected);
  // The header id -1 as a little-endian integer, right after the type byte and the root id.
  EXPECT_EQ(written.substr(5, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(ReadRootString(written), id);
}

TEST(NrbfRootString, MatchesTheDotNetStreamsByteForByte) {
  // The length prefix counts UTF-8 bytes and not characters, so the two characters of the last
  // value are stored with length 6.
  const std::pair<const char*, std::string> cases[] = {
      {"netfx_root_string_c.bin", "c"},
      {"netfx_root_string_empty.bin", ""},
      {"netfx_root_string_utf8.bin", "\xE4\xBD\xA0\xE5\xA5\xBD"},
  };
  for (const auto& [file, value] : cases) {
    const std::string bytes = Fixture(file);
    EXPECT_EQ(ReadRootString(bytes), value) << file;
    EXPECT_EQ(WriteRootString(value), bytes) << file;
  }
}

TEST(NrbfRootString, LongValuesUseATwoByteLength) {
  const std::string value(300, 'z');
  const std::string written = WriteRootString(value);
  // The length starts at byte 22, after the 17-byte header, the record type and the object id. It
  // holds seven bits per byte, lowest first, with the top bit set when more follow: 300 is 2 * 128
  // + 44, so 44 + 128 gives AC and then comes 02.
  EXPECT_EQ(written.substr(22, 2), "\xAC\x02");
  EXPECT_EQ(ReadRootString(written), value);
}

TEST(NrbfFixtures, ReadsTheDotNetDictionariesOfEveryComparer) {
  for (const char* file :
       {"netcore_root_dictionary_string_int32.bin", "netcore20_root_dictionary_string_int32.bin"}) {
    const Graph graph = Graph::Parse(Fixture(file));
    // The entries are 32-bit in the stream's type name, yet they are expected as 64-bit, the form
    // in which Primitive holds integers here.
    const FieldMap expected{{"Test1", std::int64_t{0}},
                            {"Test2", std::int64_t{1}},
                            {"Test3", std::int64_t{2}},
                            {"Test4", std::int64_t{3}},
                            {"Test5", std::int64_t{4}}};
    EXPECT_EQ(ReadStringDictionary(graph, graph.RootId()), expected) << file;
  }
}

TEST(NrbfFixtures, ReadsTheDotNetRootListOfAUserClass) {
  const Graph graph = Graph::Parse(Fixture("net6_root_list_of_user_class.bin"));
  const auto& list = std::get<ClassObject>(graph.Get(graph.RootId()));
  // The argument comes back without its assembly name, which is checked separately through Library
  // below.
  EXPECT_EQ(SplitGenericName(list.Name())->Arguments, std::vector<std::string>{"PersistedIssue"});
  const std::vector<Slot> items = ReadListItems(graph, list);
  ASSERT_EQ(items.size(), 2u);
  const ClassObject& first = ClassAt(graph, items[0]);
  const ClassObject& second = ClassAt(graph, items[1]);
  EXPECT_EQ(first.Name(), "PersistedIssue");
  EXPECT_EQ(first.Info->Library, "serialize, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Compares the pointers: both items share one class description, and do not merely have equal
  // ones.
  EXPECT_EQ(second.Info, first.Info);
  // C# stores an auto-property in a field with a name of this form, so the plain name Key would
  // not match.
  EXPECT_EQ(StringAt(graph, *first.Member("<Key>k__BackingField")), "ABC-123");
  EXPECT_EQ(StringAt(graph, *second.Member("<Key>k__BackingField")), "XYZ-9");
  EXPECT_TRUE(std::get<bool>(std::get<Primitive>(*first.Member("<TimerRunning>k__BackingField")).Value));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*second.Member("<InitialStartTime>k__BackingField")));
  // A boxed enum inline, and a second one that reuses its metadata.
  const ClassObject& method = ClassAt(graph, *second.Member("<EstimateUpdateMethod>k__BackingField"));
  EXPECT_EQ(method.Name(), "EstimateUpdateMethods");
  // A .NET enum is stored as an object whose number sits in the field value__.
  EXPECT_EQ(std::get<std::int64_t>(std::get<Primitive>(*method.Member("value__")).Value), 0);
}

TEST(NrbfFixtures, ReadsListsHeldAsMembers) {
  {
    const Graph graph = Graph::Parse(Fixture("altruntime2017_member_list_of_user_class.bin"));
    const auto& entity = std::get<ClassObject>(graph.Get(graph.RootId()));
    EXPECT_EQ(StringAt(graph, *entity.Member("name")), "First");
    // The list is a class object of its own, so it is looked up first and then unwrapped into its
    // item slots.
    const std::vector<Slot> payloads = ReadListItems(graph, ClassAt(graph, *entity.Member("payloads")));
    ASSERT_EQ(payloads.size(), 3u);
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (std::size_t i = 0; i < 3; ++i) {
      const ClassObject& payload = ClassAt(graph, payloads[i]);
      EXPECT_EQ(StringAt(graph, *payload.Member("name")), names[i]);
      const auto& data = std::get<ArrayObject>(graph.Get(std::get<Reference>(*payload.Member("data")).Id));
      ASSERT_EQ(data.Elements.size(), 10u);
      // Numbers sit in the array's slots as primitives, unlike the array itself, which has to be
      // reached through a Reference.
      EXPECT_EQ(std::get<std::int64_t>(std::get<Primitive>(data.Elements[9]).Value), 9);
    }
  }
  {
    const Graph graph = Graph::Parse(Fixture("altruntime2017_member_list_null.bin"));
    const auto& entity = std::get<ClassObject>(graph.Get(graph.RootId()));
    // The member exists and holds null, so dereferencing the lookup is fine while following it as
    // a Reference would throw.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*entity.Member("payloads")));
  }
  {
    const Graph graph = Graph::Parse(Fixture("netfx_member_list_of_user_class.dat"));
    const auto& data = std::get<ClassObject>(graph.Get(graph.RootId()));
    const std::vector<Slot> entities = ReadListItems(graph, ClassAt(graph, *data.Member("entities")));
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(ClassAt(graph, entities[1]).Name(), "TestData.Entity");
    const auto& map = ClassAt(graph, *data.Member("map"));
    const auto& tiles = std::get<ArrayObject>(graph.Get(std::get<Reference>(*map.Member("tiles")).Id));
    // A two-dimensional array keeps its lengths apart and its elements in one flat list, 10 * 10 =
    // 100.
    EXPECT_EQ(tiles.Lengths, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(tiles.Elements.size(), 100u);
  }
}

TEST(NrbfFixtures, ReadsNullRunsRepeatedStringsAndObjectTypedValues) {
  const Graph strings = Graph::Parse(Fixture("netfx_root_string_array_nulls.dat"));
  const auto& array = std::get<ArrayObject>(strings.Get(strings.RootId()));
  // Nulls take up places in Elements, so indexes match those of the .NET array even where the
  // stream stores a run of nulls as one record.
  ASSERT_EQ(array.Elements.size(), 9u);
  EXPECT_EQ(StringAt(strings, array.Elements[0]), "Hello World");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(array.Elements[2]));
  // An empty string is a real string object, distinct from the null slots around it.
  EXPECT_EQ(StringAt(strings, array.Elements[3]), "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(array.Elements[6]));
  // Compares ids and not texts: a repeated string refers back to the object that was stored first.
  EXPECT_EQ(std::get<Reference>(array.Elements[7]).Id, std::get<Reference>(array.Elements[0]).Id);

  const Graph exception = Graph::Parse(Fixture("netfx_exception_object_members.bin"));
  EXPECT_EQ(std::get<ClassObject>(exception.Get(exception.RootId())).Name(), "System.Exception");
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>(
                  [&] { ReadRootString(Fixture("netfx_exception_object_members.bin")); }),
              HasSubstr("the root object is a class object, not a string"));
}

TEST(NrbfMalformed, EveryTruncationIsRefused) {
  const std::string id = WriteRootString("3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c");
  // The last step, n = 59, drops nothing but the closing byte. The string itself is complete by
  // then, and the stream is still refused.
  for (std::size_t n = 0; n < id.size(); ++n) {
    EXPECT_THROW(ReadRootString(std::string_view(id).substr(0, n)), NrbfError) << n;
  }
}

TEST(NrbfMalformed, RefusesDeepNestingWithoutRecursingIntoIt) {
  Bytes nested;
  // Defines class C, with object id 1 and one member m of type object. The value of m has to
  // follow next.
  nested.Header().U8(4).I32(1).Text("C").I32(1).Text("m").U8(2);
  for (int i = 0; i < 100000; ++i) {
    // Record type 1 is an object that reuses the class of object 1. Each becomes the value of m in
    // the one before, so the depth grows by one per record, with ids -2, -3 and so on. The limit
    // of 64 is hit long before the input ends, so no end record is needed.
    nested.U8(1).I32(-(i + 2)).I32(1);
  }
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] { Graph::Parse(std::string(nested)); }),
              HasSubstr("objects nested deeper than 64 levels"));
}

TEST(NrbfGenericName, SplitsArgumentsAndRefusesMalformedNames) {
  auto dict = SplitGenericName(
      "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, "
      "Version=2.0.0.0],[System.Collections."
      "Generic.List`1[[A.B, lib]], mscorlib]]");
  ASSERT_TRUE(dict.has_value());
  EXPECT_EQ(dict->Base, "System.Collections.Generic.Dictionary`2");
  // Commas inside nested brackets do not split. The assembly name after an argument's own first
  // comma is dropped, while the inner List keeps its brackets and can be split again.
  EXPECT_EQ(dict->Arguments,
            (std::vector<std::string>{"System.String", "System.Collections.Generic.List`1[[A.B, lib]]"}));
  // Empty brackets mark an array, which is a valid name with no generic arguments.
  EXPECT_EQ(SplitGenericName("A.B[]")->Arguments.size(), 0u);
  // In order: brackets left open, an argument without its own brackets, text after an empty pair,
  // an empty argument, text after the argument list, and a second argument without brackets.
  for (const char* bad :
       {"List`1[[A", "List`1[A]", "List`1[]x]", "List`1[[]]", "List`1[[A]]x]", "List`1[[A],B]"}) {
    EXPECT_FALSE(SplitGenericName(bad).has_value()) << bad;
  }
}
