#include "engine/serialization/Nrbf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/serialization/NrbfGraph.h"
#include "tests/support/FailureOf.h"

using namespace Engine::Nrbf;
using ::testing::HasSubstr;

namespace {

std::string Fixture(const std::string& name) {
  const char* root = std::getenv("TH_SOURCE_DIR");
  std::filesystem::path path =
      std::filesystem::path(root != nullptr ? root : ".") / "tests/fixtures/nrbf" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing fixture " << path;
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian stream pieces for hand-made streams.
class Bytes {
 public:
  Bytes& U8(int b) {
    _s.push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
      U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    }
    return *this;
  }
  Bytes& Text(std::string_view t) {
    std::size_t n = t.size();
    for (; n >= 0x80; n >>= 7) {
      U8(static_cast<int>((n & 0x7F) | 0x80));
    }
    U8(static_cast<int>(n));
    _s.append(t);
    return *this;
  }
  Bytes& Raw(std::string_view raw) {
    _s.append(raw);
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  operator std::string() const { return _s; }

 private:
  std::string _s;
};

std::int32_t I32At(const std::string& s, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[offset + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(v);
}

const FieldMap StartEvent{
    {"type", std::string("start")}, {"n", std::int64_t{3}}, {"ok", true}, {"x", std::monostate{}}};
const FieldMap EndEvent{{"type", std::string("end")}};

const EventListType SampleType{"Sample.Kit.Event",
                               "sample.kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};

const ClassObject& ClassAt(const Graph& graph, const Slot& slot) {
  return std::get<ClassObject>(graph.Get(std::get<Reference>(slot).Id));
}
std::string StringAt(const Graph& graph, const Slot& slot) {
  return std::get<StringObject>(graph.Get(std::get<Reference>(slot).Id)).Value;
}

}  // namespace

TEST(NrbfRootString, InstallationIdStreamIsTheSixtyBytesOfTheFileLayout) {
  const std::string id = "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c";
  const std::string expected =
      Bytes().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(6).I32(1).U8(0x24).Raw(id).U8(11);
  const std::string written = WriteRootString(id);
  ASSERT_EQ(written.size(), 60u);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(written.substr(5, 4), std::string("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(ReadRootString(written), id);
}

TEST(NrbfRootString, MatchesTheDotNetStreamsByteForByte) {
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
  EXPECT_EQ(written.substr(22, 2), "\xAC\x02");
  EXPECT_EQ(ReadRootString(written), value);
}

TEST(NrbfEventList, WritesTheFormattersRecordLayout) {
  const std::string s = WriteEventList({StartEvent, EndEvent}, SampleType);
  ASSERT_EQ(s.size(), 2329u);
  // Record type at each record's offset: libraries, list, array, events, dictionaries, comparer, pairs.
  const std::pair<std::size_t, int> records[] = {
      {0x000, 0x00}, {0x011, 0x0C}, {0x058, 0x04}, {0x119, 0x07}, {0x149, 0x05}, {0x259, 0x01},
      {0x267, 0x04}, {0x510, 0x01}, {0x52B, 0x04}, {0x5C8, 0x07}, {0x6BD, 0x04}, {0x7CD, 0x01},
      {0x7E7, 0x01}, {0x7FB, 0x01}, {0x80C, 0x07}, {0x901, 0x01}, {0x918, 0x0B},
  };
  for (const auto& [offset, record] : records) {
    EXPECT_EQ(static_cast<std::uint8_t>(s[offset]), record) << "at " << std::hex << offset;
  }
  // Capacity 4 for two added events: two references, then a run of two nulls.
  EXPECT_EQ(s.substr(0x13D, 12), std::string(Bytes().U8(9).I32(4).U8(9).I32(5).U8(0x0D).U8(2)));
  // Dictionary 6: version 4, comparer 8, hash size 7, pairs 9; dictionary 7 reuses its metadata.
  EXPECT_EQ(s.substr(0x4FE, 18), std::string(Bytes().I32(4).U8(9).I32(8).I32(7).U8(9).I32(9)));
  EXPECT_EQ(s.substr(0x510, 27),
            std::string(Bytes().U8(1).I32(7).I32(6).I32(1).U8(9).I32(8).I32(3).U8(9).I32(10)));
  EXPECT_EQ(I32At(s, 0x6BE), -11);
  EXPECT_EQ(s.substr(0x7CD, 9), std::string(Bytes().U8(1).I32(-14).I32(-11)));
  // The second event's key "type" refers to the string written for the first one.
  EXPECT_EQ(s.substr(0x901, 23),
            std::string(Bytes().U8(1).I32(-20).I32(-11).U8(9).I32(12).U8(6).I32(21).Text("end")));
  EXPECT_EQ(ReadEventList(s, SampleType), (std::vector<FieldMap>{StartEvent, EndEvent}));
}

TEST(NrbfEventList, RoundTripsFieldsInOrderWithTheirKinds) {
  const FieldMap first{{"event_type", std::string("end_level")},
                       {"value", std::string("{\"level\":3,\"name\":\"\xC3\xA9t\xC3\xA9\"}")},
                       {"local_ts_millis", std::int64_t{1734567890123}},
                       {"online", false},
                       {"min", std::numeric_limits<std::int64_t>::min()},
                       {"max", std::numeric_limits<std::int64_t>::max()},
                       {"configs", std::monostate{}},
                       {"empty", std::string()}};
  const FieldMap second{{"value", std::string("x")}, {"event_type", std::string("a")}, {"online", true}};
  const std::vector<FieldMap> events{first, second, FieldMap{}, first};
  const std::vector<FieldMap> read = ReadEventList(WriteEventList(events));
  EXPECT_EQ(read, events);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(read[0][2].second));
  EXPECT_TRUE(std::holds_alternative<bool>(read[0][3].second));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(read[0][6].second));
}

TEST(NrbfEventList, ListSizesAndTheirNullPadding) {
  // size -> the bytes after the last element reference: none, a single null, a short run, a long run.
  const std::pair<std::size_t, std::string> cases[] = {
      {0, ""},
      {3, std::string(1, '\x0A')},
      {4, ""},
      {300, Bytes().U8(0x0D).U8(212)},
      {513, Bytes().U8(0x0E).I32(511)},
  };
  for (const auto& [size, padding] : cases) {
    std::vector<FieldMap> events;
    for (std::size_t i = 0; i < size; ++i) {
      events.push_back({{"event_type", std::string("e")}, {"i", static_cast<std::int64_t>(i)}});
    }
    const std::string s = WriteEventList(events);
    const std::size_t array = s.find(std::string(Bytes().U8(7).I32(3).U8(0).I32(1)));
    ASSERT_NE(array, std::string::npos);
    const std::size_t elements = array + 20 + EventListType{}.ClassName.size();
    EXPECT_EQ(s.substr(elements + 5 * size, padding.size()), padding) << size;
    EXPECT_EQ(ReadEventList(s), events) << size;
  }
}

TEST(NrbfFixtures, ReadsTheDotNetDictionariesOfEveryComparer) {
  for (const char* file :
       {"netcore_root_dictionary_string_int32.bin", "netcore20_root_dictionary_string_int32.bin"}) {
    const Graph graph = Graph::Parse(Fixture(file));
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
  EXPECT_EQ(SplitGenericName(list.Name())->Arguments, std::vector<std::string>{"PersistedIssue"});
  const std::vector<Slot> items = ReadListItems(graph, list);
  ASSERT_EQ(items.size(), 2u);
  const ClassObject& first = ClassAt(graph, items[0]);
  const ClassObject& second = ClassAt(graph, items[1]);
  EXPECT_EQ(first.Name(), "PersistedIssue");
  EXPECT_EQ(first.Info->Library, "serialize, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_EQ(second.Info, first.Info);
  EXPECT_EQ(StringAt(graph, *first.Member("<Key>k__BackingField")), "ABC-123");
  EXPECT_EQ(StringAt(graph, *second.Member("<Key>k__BackingField")), "XYZ-9");
  EXPECT_TRUE(std::get<bool>(std::get<Primitive>(*first.Member("<TimerRunning>k__BackingField")).Value));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*second.Member("<InitialStartTime>k__BackingField")));
  // A boxed enum inline, and a second one that reuses its metadata.
  const ClassObject& method = ClassAt(graph, *second.Member("<EstimateUpdateMethod>k__BackingField"));
  EXPECT_EQ(method.Name(), "EstimateUpdateMethods");
  EXPECT_EQ(std::get<std::int64_t>(std::get<Primitive>(*method.Member("value__")).Value), 0);
  // Not an event list: the element class differs, and its objects have no field map.
  EXPECT_THAT(
      TestSupport::FailureOf<NrbfError>([&] { ReadEventList(Fixture("net6_root_list_of_user_class.bin")); }),
      HasSubstr("the list holds PersistedIssue, not ZNV.Kit.EventKit.Event"));
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] {
                ReadEventList(
                    Fixture("net6_root_list_of_user_class.bin"),
                    {"PersistedIssue", "serialize, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"});
              }),
              HasSubstr("PersistedIssue has no member _fields"));
}

TEST(NrbfFixtures, ReadsListsHeldAsMembers) {
  {
    const Graph graph = Graph::Parse(Fixture("altruntime2017_member_list_of_user_class.bin"));
    const auto& entity = std::get<ClassObject>(graph.Get(graph.RootId()));
    EXPECT_EQ(StringAt(graph, *entity.Member("name")), "First");
    const std::vector<Slot> payloads = ReadListItems(graph, ClassAt(graph, *entity.Member("payloads")));
    ASSERT_EQ(payloads.size(), 3u);
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (std::size_t i = 0; i < 3; ++i) {
      const ClassObject& payload = ClassAt(graph, payloads[i]);
      EXPECT_EQ(StringAt(graph, *payload.Member("name")), names[i]);
      const auto& data = std::get<ArrayObject>(graph.Get(std::get<Reference>(*payload.Member("data")).Id));
      ASSERT_EQ(data.Elements.size(), 10u);
      EXPECT_EQ(std::get<std::int64_t>(std::get<Primitive>(data.Elements[9]).Value), 9);
    }
  }
  {
    const Graph graph = Graph::Parse(Fixture("altruntime2017_member_list_null.bin"));
    const auto& entity = std::get<ClassObject>(graph.Get(graph.RootId()));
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
    EXPECT_EQ(tiles.Lengths, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(tiles.Elements.size(), 100u);
  }
}

TEST(NrbfFixtures, ReadsNullRunsRepeatedStringsAndObjectTypedValues) {
  const Graph strings = Graph::Parse(Fixture("netfx_root_string_array_nulls.dat"));
  const auto& array = std::get<ArrayObject>(strings.Get(strings.RootId()));
  ASSERT_EQ(array.Elements.size(), 9u);
  EXPECT_EQ(StringAt(strings, array.Elements[0]), "Hello World");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(array.Elements[2]));
  EXPECT_EQ(StringAt(strings, array.Elements[3]), "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(array.Elements[6]));
  EXPECT_EQ(std::get<Reference>(array.Elements[7]).Id, std::get<Reference>(array.Elements[0]).Id);

  const Graph exception = Graph::Parse(Fixture("netfx_exception_object_members.bin"));
  EXPECT_EQ(std::get<ClassObject>(exception.Get(exception.RootId())).Name(), "System.Exception");
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>(
                  [&] { ReadRootString(Fixture("netfx_exception_object_members.bin")); }),
              HasSubstr("the root object is a class object, not a string"));
}

TEST(NrbfEventList, ReadsVariantsOtherWritersProduce) {
  const std::string written = WriteEventList({StartEvent});
  // Another comparer class, an older system library version and a simple library name.
  std::string variant = written;
  const std::string comparer =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = variant.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
      out.append(variant, pos, hit - pos).append(to);
    }
    variant = out.append(variant, pos);
  };
  const std::string lib = "com.znv.kit.event-kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  replaceAll(std::string(1, static_cast<char>(lib.size())) + lib,
             "\x15"
             "com.znv.kit.event-kit");
  replaceAll("\x92\x01" + comparer,
             "\x3E"
             "System.Collections.Generic.NonRandomizedStringEqualityComparer");
  replaceAll("Version=4.0.0.0", "Version=2.0.0.0");
  ASSERT_EQ(variant.find(comparer), std::string::npos);
  EXPECT_EQ(ReadEventList(variant), std::vector<FieldMap>{StartEvent});
  // Bytes after the message end are left over from an older, longer file.
  EXPECT_EQ(ReadEventList(written + "trailing"), std::vector<FieldMap>{StartEvent});
}

TEST(NrbfMalformed, EveryTruncationIsRefused) {
  const std::string events = WriteEventList({StartEvent, EndEvent});
  for (std::size_t n = 0; n < events.size(); ++n) {
    EXPECT_THROW(ReadEventList(std::string_view(events).substr(0, n)), NrbfError) << n;
  }
  const std::string id = WriteRootString("3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c");
  for (std::size_t n = 0; n < id.size(); ++n) {
    EXPECT_THROW(ReadRootString(std::string_view(id).substr(0, n)), NrbfError) << n;
  }
}

TEST(NrbfMalformed, RefusesWithAMessageSayingWhatIsWrong) {
  const std::string events = WriteEventList({StartEvent, EndEvent}, SampleType);
  auto patched = [&](std::size_t offset, const std::string& bytes) {
    std::string s = events;
    s.replace(offset, bytes.size(), bytes);
    return s;
  };
  auto root = [](const std::string& records) { return std::string(Bytes().Header()) + records; };
  const std::string list = "System.Collections.Generic.List`1[[Sample.Kit.Event, x]]";
  const struct {
    const char* Name;
    std::string Stream;
    const char* Message;
  } cases[] = {
      {"empty", "", "the stream ends inside the stream header"},
      {"no header", "\x06" + events.substr(1), "does not start with a header record"},
      {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "format version 2.0"},
      {"no message end", root(Bytes().U8(6).I32(1).Text("a")), "the stream ends inside a record type"},
      {"unknown record", root(Bytes().U8(0x30)), "unknown record type 48"},
      {"method call", root(Bytes().U8(0x15)), "remote method call records are not supported"},
      {"second header", root(Bytes().Header()), "a second stream header"},
      {"null at top level", root(Bytes().U8(10)), "a null outside any object"},
      {"absurd string length", root(Bytes().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\x07")),
       "2147483647 bytes needed"},
      {"overlong length", root(Bytes().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\x7F")), "does not fit 31 bits"},
      {"absurd member count", root(Bytes().U8(4).I32(1).Text("C").I32(0x7FFFFFFF)),
       "declares 2147483647 members, more than the stream holds"},
      {"absurd null run", root(Bytes().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11)),
       "2147483647 array elements, more than a stream"},
      {"huge rectangle", root(Bytes().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(1).U8(11)),
       "array elements, more than a stream"},
      {"primitive array past the end", root(Bytes().U8(15).I32(1).I32(1000).U8(9)),
       "an array of 1000 Int64 values runs past the end"},
      {"rank 33", root(Bytes().U8(7).I32(1).U8(0).I32(33)), "array rank 33"},
      {"null run overflows", root(Bytes().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11)),
       "a run of 3 nulls overflows an array of 2 elements"},
      {"empty null run", root(Bytes().U8(16).I32(1).I32(2).U8(13).U8(0)), "a run of 0 nulls"},
      {"null run as member", root(Bytes().U8(4).I32(1).Text("C").I32(1).Text("m").U8(2).U8(13).U8(2)),
       "a run of nulls outside an array"},
      {"message end in object", root(Bytes().U8(16).I32(1).I32(1).U8(11)),
       "the message ends inside an object"},
      {"duplicate id", root(Bytes().U8(6).I32(1).Text("a").U8(6).I32(1).Text("b").U8(11)),
       "object 1 is defined twice"},
      {"object id 0", root(Bytes().U8(6).I32(0).Text("a").U8(11)), "an object with id 0"},
      {"unknown metadata", root(Bytes().U8(1).I32(1).I32(7).U8(11)), "reuses the class of object 7"},
      {"undefined library", root(Bytes().U8(5).I32(1).Text("C").I32(0).I32(2).U8(11)),
       "names library 2, which is not defined"},
      {"bad primitive type", root(Bytes().U8(15).I32(1).I32(1).U8(18)), "unknown primitive type 18"},
      {"bad boolean", root(Bytes().U8(15).I32(1).I32(1).U8(1).U8(2).U8(11)), "boolean byte 2"},
      {"bad member type", root(Bytes().U8(4).I32(1).Text("C").I32(1).Text("m").U8(9)),
       "unknown member type 9"},
      {"dangling reference", patched(0x10C, Bytes().U8(9).I32(99)),
       "reference to object 99, which the stream never"},
      {"missing root", Bytes().Header(5).U8(6).I32(1).Text("a").U8(11),
       "the root object 5 is not in the stream"},
      {"cycle", patched(0x10C, Bytes().U8(9).I32(1)), "cyclic reference, object 1 refers back to object 1"},
      {"element not an event", patched(0x13D, Bytes().U8(9).I32(6)),
       "event 0 is a System.Collections.Generic.Dict"},
      {"size beyond array", patched(0x111, Bytes().I32(5)), "a list of size 5 over an array of 4 elements"},
      {"null event", patched(0x13D, Bytes().U8(14).I32(1).U8(14).I32(1).U8(13).U8(2)),
       "event 0 is null, not an object"},
      {"double value", patched(0x7DD, Bytes().U8(8).U8(6)), "field n holds a Double value"},
      {"repeated key", patched(0x80A, "n"), "repeats the key n"},
      {"root string", WriteRootString("x"), "the root object is a string, not a list"},
      {"wrong element class", WriteEventList({StartEvent}, {"Other.Event", "other"}),
       "the list holds Other.Event, not Sample.Kit.Event"},
      {"not a list", root(Bytes().U8(4).I32(1).Text("System.Object").I32(0).U8(11)),
       "the root object is a System.Object, not a generic list"},
      {"malformed generic name",
       root(Bytes().U8(4).I32(1).Text(list.substr(0, list.size() - 1)).I32(0).U8(11)), "not a generic list"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] { ReadEventList(c.Stream, SampleType); }),
                HasSubstr(c.Message))
        << c.Name;
  }
}

TEST(NrbfMalformed, RefusesReferencesThatExpandBeyondTheStream) {
  // Twenty thousand events share one field map whose value is a 64 KiB string: 1.3 GB once copied out.
  const std::string mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  const std::string pair = "System.Collections.Generic.KeyValuePair`2[[System.String, " + mscorlib +
                           "],[System.Object, " + mscorlib + "]]";
  const std::int32_t count = 20000;
  Bytes s;
  s.Header().U8(12).I32(2).Text("L");
  s.U8(4).I32(1).Text("System.Collections.Generic.List`1[[E, L]]").I32(3).Text("_items").Text("_size");
  s.Text("_version").U8(4).U8(0).U8(0).Text("E[]").I32(2).U8(8).U8(8).U8(9).I32(3).I32(count).I32(0);
  s.U8(7).I32(3).U8(0).I32(1).I32(count).U8(4).Text("E").I32(2);
  const std::string dictionary = "System.Collections.Generic.Dictionary`2[[System.String, " + mscorlib +
                                 "],[System.Object, " + mscorlib + "]]";
  s.U8(5).I32(4).Text("E").I32(1).Text("_fields").U8(3).Text(dictionary).I32(2).U8(9).I32(5);
  for (std::int32_t i = 1; i < count; ++i) {
    s.U8(1).I32(5 + i).I32(4).U8(9).I32(5);
  }
  const std::int32_t dict = 5, pairs = count + 5;
  s.U8(4).I32(dict).Text(dictionary).I32(2).Text("HashSize");
  s.Text("KeyValuePairs").U8(0).U8(5).U8(8).I32(3).U8(9).I32(pairs);
  s.U8(7).I32(pairs).U8(0).I32(1).I32(1).U8(3).Text(pair);
  s.U8(4).I32(-(pairs + 1)).Text(pair).I32(2).Text("key").Text("value").U8(1).U8(2);
  s.U8(6).I32(pairs + 2).Text("k").U8(6).I32(pairs + 3).Text(std::string(65536, 'v')).U8(11);
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] {
                ReadEventList(std::string(s), {"E", "L"});
              }),
              HasSubstr("its references expand to more than"));
}

TEST(NrbfMalformed, RefusesDeepNestingWithoutRecursingIntoIt) {
  Bytes nested;
  nested.Header().U8(4).I32(1).Text("C").I32(1).Text("m").U8(2);
  for (int i = 0; i < 100000; ++i) {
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
  EXPECT_EQ(dict->Arguments,
            (std::vector<std::string>{"System.String", "System.Collections.Generic.List`1[[A.B, lib]]"}));
  EXPECT_EQ(SplitGenericName("A.B[]")->Arguments.size(), 0u);
  for (const char* bad :
       {"List`1[[A", "List`1[A]", "List`1[]x]", "List`1[[]]", "List`1[[A]]x]", "List`1[[A],B]"}) {
    EXPECT_FALSE(SplitGenericName(bad).has_value()) << bad;
  }
}
