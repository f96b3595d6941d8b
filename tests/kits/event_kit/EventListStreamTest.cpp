/*
 * Checks the writing and reading of event lists in the .NET binary formatter's record format.
 * WriteEventList produces a stream; ReadEventListDirect returns no value for a layout it doesn't
 * handle, while ReadEventListThroughGraph resolves the records as an object graph. ReadEventList
 * is the entry point whose results and NrbfError messages are tested. Tests write events and patch
 * the bytes, or put records together with Bytes, so their offsets and object ids depend on the
 * writer's exact layout and on the events used.
 */
#include "kits/event_kit/EventListStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/serialization/Nrbf.h"
#include "tests/support/FailureOf.h"
#include "tests/support/NrbfStreams.h"

using namespace ZNV::Kit::EventKit;
using Engine::Nrbf::FieldMap;
using Engine::Nrbf::FieldValue;
using Engine::Nrbf::NrbfError;
using Engine::Nrbf::WriteRootString;
using ::testing::HasSubstr;

namespace {

using Bytes = TestSupport::NrbfBytes;
using TestSupport::NrbfI32At;

std::string Fixture(const std::string& name) {
  return TestSupport::NrbfFixture(name);
}

// Holds a string, an integer, a boolean and a null. Changing a field here moves the byte offsets
// and object ids that later tests spell out.
const FieldMap StartEvent{
    {"type", std::string("start")}, {"n", std::int64_t{3}}, {"ok", true}, {"x", std::monostate{}}};
const FieldMap EndEvent{{"type", std::string("end")}};

// The lengths of these names fix the offsets used with them, such as 0x13D for the first element
// reference. Streams written with the default type have the same object ids but other offsets.
const EventListType SampleType{"Sample.Kit.Event",
                               "sample.kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};

// The stream with the first `from` at or after `at` replaced by `to`. Records carry no offsets, so a record
// can be swapped for one of another length.
std::string Spliced(const std::string& stream, const std::string& from, const std::string& to,
                    std::size_t at = 0) {
  // Just the first hit is replaced, so the pattern must be specific enough that its first
  // occurrence is the intended record. A miss fails the test but returns the stream unchanged,
  // letting the rest of a table run.
  const std::size_t hit = stream.find(from, at);
  if (hit == std::string::npos) {
    ADD_FAILURE() << "no such bytes in the stream";
    return stream;
  }
  return stream.substr(0, hit) + to + stream.substr(hit + from.size());
}

// What ReadEventList gives, after checking that the direct reader took the stream and read what the graph
// reader reads.
std::vector<FieldMap> ReadDirectly(const std::string& stream, const EventListType& type = {}) {
  const auto direct = ReadEventListDirect(stream, type);
  EXPECT_TRUE(direct.has_value()) << "the direct reader left the stream to the graph";
  const std::vector<FieldMap> graph = ReadEventListThroughGraph(stream, type);
  // value() would throw here if the direct reader gave nothing; the check above has already
  // recorded that failure.
  EXPECT_EQ(direct.value_or(std::vector<FieldMap>{}), graph);
  return ReadEventList(stream, type);
}

}  // namespace

TEST(EventListStream, WritesTheFormattersRecordLayout) {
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
  // Dictionary 7 has one field: version 1, the shared comparer 8, hash size 3 and pair array 10.
  // Its 27 bytes end at 0x52B, where the comparer starts.
  EXPECT_EQ(s.substr(0x510, 27),
            std::string(Bytes().U8(1).I32(7).I32(6).I32(1).U8(9).I32(8).I32(3).U8(9).I32(10)));
  // The id follows the record type byte. Pairs have negative ids; the first carries the class
  // description, and the next, -14, points back to it with -11.
  EXPECT_EQ(NrbfI32At(s, 0x6BE), -11);
  EXPECT_EQ(s.substr(0x7CD, 9), std::string(Bytes().U8(1).I32(-14).I32(-11)));
  // The second event's key "type" refers to the string written for the first one.
  EXPECT_EQ(s.substr(0x901, 23),
            std::string(Bytes().U8(1).I32(-20).I32(-11).U8(9).I32(12).U8(6).I32(21).Text("end")));
  EXPECT_EQ(ReadDirectly(s, SampleType), (std::vector<FieldMap>{StartEvent, EndEvent}));
}

TEST(EventListStream, RoundTripsFieldsInOrderWithTheirKinds) {
  const FieldMap first{{"event_type", std::string("end_level")},
                       {"value", std::string("{\"level\":3,\"name\":\"\xC3\xA9t\xC3\xA9\"}")},
                       {"local_ts_millis", std::int64_t{1734567890123}},
                       {"online", false},
                       {"min", std::numeric_limits<std::int64_t>::min()},
                       {"max", std::numeric_limits<std::int64_t>::max()},
                       {"configs", std::monostate{}},
                       {"empty", std::string()}};
  // Another field order than the first event's, so a reader can't take the order from the event
  // before.
  const FieldMap second{{"value", std::string("x")}, {"event_type", std::string("a")}, {"online", true}};
  const std::vector<FieldMap> events{first, second, FieldMap{}, first};
  const std::vector<FieldMap> read = ReadDirectly(WriteEventList(events));
  EXPECT_EQ(read, events);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(read[0][2].second));
  EXPECT_TRUE(std::holds_alternative<bool>(read[0][3].second));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(read[0][6].second));
}

// The array length is the list's capacity, which starts at 4 and doubles. So 300 events give 512
// slots and 212 nulls, a count that fits one byte, while 513 give 1024 slots and 511 nulls, which
// needs the record with a four-byte count.
TEST(EventListStream, ListSizesAndTheirNullPadding) {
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
    // The 20 bytes around the class name are 10 for the start just matched, 4 for the length, 1
    // for the element type, 1 for the name's length prefix and 4 for the library id. An element
    // reference then takes 5 bytes, a record type and an id.
    const std::size_t elements = array + 20 + EventListType{}.ClassName.size();
    EXPECT_EQ(s.substr(elements + 5 * size, padding.size()), padding) << size;
    EXPECT_EQ(ReadDirectly(s), events) << size;
  }
}

TEST(EventListStream, ReadsVariantsOtherWritersProduce) {
  const std::string written = WriteEventList({StartEvent});
  // Another comparer class, an older system library version and a simple library name.
  std::string variant = written;
  const std::string comparer =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  // Builds the result in a separate string, copying the stretch before each hit and then the tail,
  // so replacement text is not searched again.
  auto replaceAll = [&](const std::string& from, const std::string& to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = variant.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
      out.append(variant, pos, hit - pos).append(to);
    }
    variant = out.append(variant, pos);
  };
  const std::string lib = "com.znv.kit.event-kit, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // Strings carry their length in front, so it is replaced along with the text: 0x15 is 21
  // characters. The literal is split because c is a hex digit and would be read as part of the
  // escape.
  replaceAll(std::string(1, static_cast<char>(lib.size())) + lib,
             "\x15"
             "com.znv.kit.event-kit");
  // The old name has 146 characters, over the 127 that one length byte holds: 0x92 gives the low
  // seven bits, 18, and 0x01 adds 128. The new one has 62, or 0x3E.
  replaceAll("\x92\x01" + comparer,
             "\x3E"
             "System.Collections.Generic.NonRandomizedStringEqualityComparer");
  replaceAll("Version=4.0.0.0", "Version=2.0.0.0");
  ASSERT_EQ(variant.find(comparer), std::string::npos);
  EXPECT_EQ(ReadDirectly(variant), std::vector<FieldMap>{StartEvent});
  // Bytes after the message end are left over from an older, longer file.
  EXPECT_EQ(ReadDirectly(written + "trailing"), std::vector<FieldMap>{StartEvent});
}

TEST(EventListStream, ReadsDirectlyWhatTheFormatterWritesForSharedStringsAndNarrowIntegers) {
  // Ids of the two-event stream: pairs -11 "type"=12 "start"=13, -14 "n"=15 3, -16 "ok"=17 true, -18 "x"=19
  // null; pairs -20 "type" "end"=21.
  const std::string written = WriteEventList({StartEvent, EndEvent});
  const std::string end = Bytes().U8(6).I32(21).Text("end");
  // Record 8 is a typed primitive and 9 means Int64. The explicit length of 8 keeps the zero
  // bytes, at which a plain C string would end.
  const std::string three = Bytes().U8(8).U8(9).Raw(std::string("\x03\0\0\0\0\0\0\0", 8));
  auto withN = [](FieldValue n) {
    FieldMap start = StartEvent;
    start[1].second = std::move(n);
    return std::vector<FieldMap>{start, EndEvent};
  };
  // Integers of other widths read back as std::int64_t. The bytes are little-endian two's
  // complement, so Int16 FE FF is -2, and a UInt64 with low word -1 and high word 0x7FFFFFFF is
  // the largest value that fits. The references to 13 and 17 show that a value may share an
  // earlier value or an earlier name.
  const struct {
    const char* Name;
    std::string Stream;
    std::vector<FieldMap> Events;
  } cases[] = {
      {"one string object held twice",
       Spliced(written, end, Bytes().U8(9).I32(13)),
       {StartEvent, {{"type", std::string("start")}}}},
      {"a value that is an earlier name",
       Spliced(written, end, Bytes().U8(9).I32(17)),
       {StartEvent, {{"type", std::string("ok")}}}},
      {"Int32", Spliced(written, three, Bytes().U8(8).U8(8).I32(-7)), withN(std::int64_t{-7})},
      {"Int16", Spliced(written, three, Bytes().U8(8).U8(7).U8(0xFE).U8(0xFF)), withN(std::int64_t{-2})},
      {"SByte", Spliced(written, three, Bytes().U8(8).U8(10).U8(0x80)), withN(std::int64_t{-128})},
      {"Byte", Spliced(written, three, Bytes().U8(8).U8(2).U8(0xFF)), withN(std::int64_t{255})},
      {"UInt16", Spliced(written, three, Bytes().U8(8).U8(14).U8(0xFF).U8(0xFF)), withN(std::int64_t{65535})},
      {"UInt32", Spliced(written, three, Bytes().U8(8).U8(15).I32(-1)), withN(std::int64_t{4294967295})},
      {"UInt64", Spliced(written, three, Bytes().U8(8).U8(16).I32(-1).I32(0x7FFFFFFF)),
       withN(std::numeric_limits<std::int64_t>::max())},
      {"a library record inside the array",
       Spliced(written, Bytes().U8(9).I32(5), Bytes().U8(12).I32(30).Text("other").U8(9).I32(5)),
       {StartEvent, EndEvent}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDirectly(c.Stream), c.Events) << c.Name;
  }
}

TEST(EventListStream, ArrangementsTheDirectReaderLeavesToTheGraphStillRead) {
  const std::string written = WriteEventList({StartEvent, EndEvent});
  // These records are valid but not arranged as the writer does it. In the second case event 5's
  // map reference goes from 7 to 6, leaving dictionary 7 unused. In the third, the first type key
  // becomes a forward reference to 40, and the later reference to 12 becomes the string 40 itself.
  const struct {
    const char* Name;
    std::string Stream;
    std::vector<FieldMap> Events;
  } cases[] = {
      {"events listed in another order than written",
       Spliced(written, Bytes().U8(9).I32(4).U8(9).I32(5), Bytes().U8(9).I32(5).U8(9).I32(4)),
       {EndEvent, StartEvent}},
      {"two events sharing one field map",
       Spliced(written, Bytes().U8(9).I32(7), Bytes().U8(9).I32(6)),
       {StartEvent, StartEvent}},
      {"a name referred to before it is written",
       Spliced(Spliced(written, Bytes().U8(6).I32(12).Text("type"), Bytes().U8(9).I32(40)),
               Bytes().U8(9).I32(12), Bytes().U8(6).I32(40).Text("type")),
       {StartEvent, EndEvent}},
  };
  for (const auto& c : cases) {
    // No value means that the layout isn't handled, not that the stream is bad; ReadEventList
    // still gives the events.
    EXPECT_FALSE(ReadEventListDirect(c.Stream).has_value()) << c.Name;
    EXPECT_EQ(ReadEventList(c.Stream), c.Events) << c.Name;
  }
}

TEST(EventListStreamFixtures, RefusesTheDotNetListOfAnotherClass) {
  // Not an event list: the element class differs, and its objects have no field map.
  EXPECT_THAT(
      TestSupport::FailureOf<NrbfError>([&] { ReadEventList(Fixture("net6_root_list_of_user_class.bin")); }),
      HasSubstr("the list holds PersistedIssue, not ZNV.Kit.EventKit.Event"));
  // Naming the class that the stream really holds gets past the first check, so the missing
  // _fields member is reached.
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] {
                ReadEventList(
                    Fixture("net6_root_list_of_user_class.bin"),
                    {"PersistedIssue", "serialize, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"});
              }),
              HasSubstr("PersistedIssue has no member _fields"));
}

TEST(EventListStreamMalformed, EveryTruncationIsRefused) {
  const std::string events = WriteEventList({StartEvent, EndEvent});
  for (std::size_t n = 0; n < events.size(); ++n) {
    EXPECT_THROW(ReadEventList(std::string_view(events).substr(0, n)), NrbfError) << n;
    EXPECT_FALSE(ReadEventListDirect(std::string_view(events).substr(0, n)).has_value()) << n;
  }
}

TEST(EventListStreamMalformed, RefusesWithAMessageSayingWhatIsWrong) {
  const std::string events = WriteEventList({StartEvent, EndEvent}, SampleType);
  // Overwrites in place, so the length and the other offsets stay put; the offsets used are those
  // of the SampleType stream.
  auto patched = [&](std::size_t offset, const std::string& bytes) {
    std::string s = events;
    s.replace(offset, bytes.size(), bytes);
    return s;
  };
  // A valid header followed by bare records, for refusals that need no event list.
  auto root = [](const std::string& records) { return std::string(Bytes().Header()) + records; };
  const std::string list = "System.Collections.Generic.List`1[[Sample.Kit.Event, x]]";
  // Offsets: 0x10C is the root's reference to the array, 0x111 the list size, 0x13D the first
  // element, 0x503 the id in dictionary 6's comparer reference, 0x7DD the value of n and 0x80A the
  // key x. Length FF FF FF FF 07 carries seven bits per byte and gives 2147483647; a last byte of
  // 7F goes past 31 bits. The rectangle has 65536 times 65536 elements, which would wrap to 0 in
  // 32 bits. The null event uses two long runs of one null, since that record takes 5 bytes, like
  // a reference.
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
      {"comparer closing a cycle", patched(0x503, Bytes().I32(1)),
       "cyclic reference, object 6 refers back to object 1"},
      {"value with the id of a pair array",
       Spliced(events, Bytes().U8(6).I32(13).Text("start"), Bytes().U8(6).I32(9).Text("start")),
       "object 9 is defined twice"},
      {"key repeated by reference", Spliced(events, Bytes().U8(6).I32(15).Text("n"), Bytes().U8(9).I32(12)),
       "repeats the key type"},
      {"boolean byte 2", Spliced(events, Bytes().U8(8).U8(1).U8(1), Bytes().U8(8).U8(1).U8(2)),
       "boolean byte 2"},
      {"UInt64 beyond Int64",
       Spliced(events, Bytes().U8(8).U8(9).I32(3).I32(0), Bytes().U8(8).U8(16).I32(0).I32(-1)),
       "field n holds a UInt64 value"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] { ReadEventList(c.Stream, SampleType); }),
                HasSubstr(c.Message))
        << c.Name;
    // The direct reader is expected to return no value rather than throw; the text of the refusal
    // comes through ReadEventList.
    EXPECT_FALSE(ReadEventListDirect(c.Stream, SampleType).has_value()) << c.Name;
  }
}

TEST(EventListStreamMalformed, RefusesReferencesThatExpandBeyondTheStream) {
  // Twenty thousand events share one field map whose value is a 64 KiB string: 1.3 GB once copied out.
  const std::string mscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  const std::string pair = "System.Collections.Generic.KeyValuePair`2[[System.String, " + mscorlib +
                           "],[System.Object, " + mscorlib + "]]";
  // At 65536 bytes a copy this makes 1,310,720,000 bytes, while a further event costs the stream
  // just 14.
  const std::int32_t count = 20000;
  Bytes s;
  s.Header().U8(12).I32(2).Text("L");
  s.U8(4).I32(1).Text("System.Collections.Generic.List`1[[E, L]]").I32(3).Text("_items").Text("_size");
  s.Text("_version").U8(4).U8(0).U8(0).Text("E[]").I32(2).U8(8).U8(8).U8(9).I32(3).I32(count).I32(0);
  s.U8(7).I32(3).U8(0).I32(1).I32(count).U8(4).Text("E").I32(2);
  const std::string dictionary = "System.Collections.Generic.Dictionary`2[[System.String, " + mscorlib +
                                 "],[System.Object, " + mscorlib + "]]";
  s.U8(5).I32(4).Text("E").I32(1).Text("_fields").U8(3).Text(dictionary).I32(2).U8(9).I32(5);
  // Further events reuse the class of event 4 and point to map 5. Their ids start at 6 because 5
  // is the dictionary's, and end at 20004, one below the pair array's 20005.
  for (std::int32_t i = 1; i < count; ++i) {
    s.U8(1).I32(5 + i).I32(4).U8(9).I32(5);
  }
  const std::int32_t dict = 5, pairs = count + 5;
  s.U8(4).I32(dict).Text(dictionary).I32(2).Text("HashSize");
  s.Text("KeyValuePairs").U8(0).U8(5).U8(8).I32(3).U8(9).I32(pairs);
  s.U8(7).I32(pairs).U8(0).I32(1).I32(1).U8(3).Text(pair);
  s.U8(4).I32(-(pairs + 1)).Text(pair).I32(2).Text("key").Text("value").U8(1).U8(2);
  s.U8(6).I32(pairs + 2).Text("k").U8(6).I32(pairs + 3).Text(std::string(65536, 'v')).U8(11);
  // The list type has to match the stream's E and L, or the class check would refuse first.
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] {
                ReadEventList(std::string(s), {"E", "L"});
              }),
              HasSubstr("its references expand to more than"));
}

TEST(EventListStreamMalformed, RefusesValuesThatExpandBeyondTheStreamInTheWritersLayout) {
  // One event of twenty thousand fields whose values all refer to the first one, a 64 KiB string: 1.3 GB
  // once copied out of a stream of half a megabyte.
  constexpr std::int32_t Count = 20000;
  // Keys are the field numbers, which keeps them distinct; a repeated key would be refused for
  // another reason.
  FieldMap fields{{"0", std::string(65536, 'v')}};
  for (std::int32_t i = 1; i < Count; ++i) {
    fields.emplace_back(std::to_string(i), std::string("x"));
  }
  const std::string written = WriteEventList({fields});
  // Field i is pair -(8 + 3i), name 9 + 3i and value 10 + 3i.
  std::string stream;
  std::size_t pos = 0;
  // Swaps the value records for references to string 10 and builds the new stream in one pass; for
  // field 1 the value replaced has id 13. pos moves past each hit, so the search doesn't restart,
  // whereas Spliced would copy the whole stream for every field.
  for (std::int32_t i = 1; i < Count; ++i) {
    const std::string value = Bytes().U8(6).I32(10 + 3 * i).Text("x");
    const std::size_t hit = written.find(value, pos);
    ASSERT_NE(hit, std::string::npos) << i;
    stream.append(written, pos, hit - pos).append(Bytes().U8(9).I32(10));
    pos = hit + value.size();
  }
  stream.append(written, pos);
  // The direct reader accepts references to earlier values, so it needs its own bound on how far
  // they expand.
  EXPECT_FALSE(ReadEventListDirect(stream).has_value());
  EXPECT_THAT(TestSupport::FailureOf<NrbfError>([&] { ReadEventList(stream); }),
              HasSubstr("its references expand to more than"));
}
