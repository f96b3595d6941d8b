#include "kits/event_kit/Event.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/FailureOf.h"
#include "tools/event_collector/EventBody.h"

namespace {

using ZNV::Kit::EventKit::Event;
using ZNV::Kit::EventKit::EventPtr;

TEST(EventTest, TheBuilderPutsTypeAndValueFirst) {
  const EventPtr event = Event::Builder("a", "").Build();
  ASSERT_EQ(event->Fields().size(), 2u);
  EXPECT_EQ(event->Fields()[0].first, "event_type");
  EXPECT_EQ(std::get<std::string>(event->Fields()[0].second), "a");
  EXPECT_EQ(event->Fields()[1].first, "value");
  EXPECT_EQ(std::get<std::string>(event->Fields()[1].second), "");
}

// The type and value count as keys already put, so they cannot be replaced either. A refused Put
// leaves the builder usable, and Build can be called on it more than once.
TEST(EventTest, AKeyCanBePutOnlyOnceAndTheFirstValueStays) {
  Event::Builder builder("a", "v");
  EXPECT_EQ(TestSupport::FailureOf([&] { builder.Put("event_type", "b"); }), "Key already put: event_type");
  builder.Put("x", std::int64_t{1});
  EXPECT_EQ(TestSupport::FailureOf([&] { builder.Put("x", std::int64_t{2}); }), "Key already put: x");
  EXPECT_EQ(std::get<std::string>(*builder.Build()->Find("event_type")), "a");
  EXPECT_EQ(std::get<std::int64_t>(*builder.Build()->Find("x")), 1);
  EXPECT_EQ(TestSupport::FailureOf([] { Event::CheckNotNull(std::nullopt); }), "Should not be null");
}

TEST(EventTest, BuildingCopiesTheFieldsOfThatMoment) {
  Event::Builder builder("a", "v");
  const EventPtr first = builder.Build();
  builder.Put("late", true);
  const EventPtr second = builder.Build();
  // Find returns null for a key the event does not have; the first event must not see a field put
  // after it was built.
  EXPECT_EQ(first->Find("late"), nullptr);
  ASSERT_NE(second->Find("late"), nullptr);
  EXPECT_TRUE(std::get<bool>(*second->Find("late")));
}

// A literal 0 can also convert to a null pointer or a bool, so Put has to pick the integer kind
// for it. Narrower and unsigned types end up as plain numbers too.
TEST(EventTest, NullAndIntegerZerosArePutAsNullAndNumbers) {
  const EventPtr event = Event::Builder("a", "")
                             .Put("null", nullptr)
                             .Put("int", 0)
                             .Put("long", 0L)
                             .Put("int64", std::int64_t{0})
                             .Put("unsigned", 7u)
                             .Put("short", static_cast<short>(-3))
                             .Put("text", "0")
                             .Build();
  EXPECT_EQ(Event::ToJson({event}),
            R"({"events":[{"event_type":"a","value":"","null":null,"int":0,"long":0,"int64":0,)"
            R"("unsigned":7,"short":-3,"text":"0"}]})");
  // 2^63 is one above the largest std::int64_t, 9223372036854775807, so it is refused instead of
  // wrapping to a negative number.
  EXPECT_THROW(Event::Builder("a", "").Put("big", std::uint64_t{1} << 63), std::out_of_range);
}

TEST(EventTest, TheEventListHoldsTheEventsOwnMapsInOrder) {
  EventPtr first = Event::Builder("a", "1").Build();
  const EventPtr second = Event::Builder("b", "2").Put("n", std::int64_t{3}).Build();
  // Addresses are compared, not contents: the list must share the events' own maps and not copy
  // them.
  const ZNV::Kit::EventKit::FieldMap* firstFields = &first->Fields();
  const Event::EventList list({first, second});
  ASSERT_EQ(list.Events.size(), 2u);
  EXPECT_EQ(list.Events[0].get(), firstFields);
  EXPECT_EQ(list.Events[1].get(), &second->Fields());
  first.reset();
  // The list keeps the first map alive on its own.
  EXPECT_EQ(std::get<std::string>(list.Events[0]->at(0).second), "a");
  EXPECT_EQ(list.ToJson(),
            R"({"events":[{"event_type":"a","value":"1"},{"event_type":"b","value":"2","n":3}]})");
  EXPECT_EQ(Event::EventList({}).ToJson(), R"({"events":[]})");
}

// "zeta" stays before "alpha", so keys are not sorted. The tab, backslash, quotes and control byte
// are escaped, while "é" is written as it is.
TEST(EventTest, JsonBodyBytes) {
  const EventPtr event = Event::Builder("application_start", R"({"app_key":"k","n":1})")
                             .Put("installation_id", "3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c")
                             .Put("local_ts_millis", std::int64_t{1703334567890})
                             .Put("online", true)
                             .Put("zeta", std::int64_t{-5})
                             .Put("alpha", false)
                             .Put("x", std::monostate{})
                             .Put("text", "tab\there \\ \"q\" \x01 é")
                             .Build();
  const EventPtr other = Event::Builder("b", "").Build();
  EXPECT_EQ(Event::ToJson({event, other}),
            R"({"events":[{"event_type":"application_start","value":"{\"app_key\":\"k\",\"n\":1}",)"
            R"("installation_id":"3f2b8c1e-6a4d-4b8e-9c1a-0d5e7f6a2b3c","local_ts_millis":1703334567890,)"
            R"("online":true,"zeta":-5,"alpha":false,"x":null,"text":"tab\there \\ \"q\" \u0001 é"},)"
            R"({"event_type":"b","value":""}]})");
}

TEST(EventTest, TheBodyIsByteForByteWhatAGeneralJsonWriterMakes) {
  // Long texts mixing plain runs, escapes and multi-byte characters, so escapes fall on every position
  // of the writer's eight-byte steps and across its buffer's refills.
  std::string mixed;
  for (int i = 0; i < 600; ++i) {
    mixed += static_cast<char>(i % 0x7F);
    mixed += i % 7 == 0 ? "\"é\\" : "ab";
    if (i % 11 == 0) {
      mixed += "\xF0\x9F\x98\x80plain text run";
    }
  }
  std::vector<EventPtr> events;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& text :
       {mixed, std::string(1000, '"'), std::string(1000, '\x01'), std::string("x")}) {
    events.push_back(
        Event::Builder("t", text).Put("n", std::int64_t{-7}).Put("b", false).Put("z", nullptr).Build());
    list.push_back({{"event_type", "t"}, {"value", text}, {"n", -7}, {"b", false}, {"z", nullptr}});
  }
  const std::string expected = nlohmann::ordered_json{{"events", list}}.dump();
  EXPECT_EQ(Event::ToJson(events), expected);
  // Rendered once: a second body of the same events is the same text.
  EXPECT_EQ(Event::ToJson(events), expected);
  std::size_t bytes = 0;
  for (const EventPtr& event : events) {
    bytes += event->Json().size();
  }
  EXPECT_EQ(Event::BodySize(events.size(), bytes), expected.size());
  EXPECT_EQ(Event::BodySize(0, 0), Event::ToJson({}).size());
}

TEST(EventTest, AnEmptyListIsAnEmptyArray) {
  EXPECT_EQ(Event::ToJson({}), R"({"events":[]})");
}

TEST(EventTest, ABatchWithTextThatIsNotUtf8IsStillReadWhole) {
  // Adds the same three fields to both events. The builder is taken by value, so the lambda works
  // on its own copy.
  const auto withRequired = [](Event::Builder builder) {
    return builder.Put("installation_id", "iid")
        .Put("local_ts_millis", std::int64_t{1})
        .Put("online", true)
        .Build();
  };
  // The bytes cover four ways to break UTF-8: an overlong form, a surrogate, a sequence cut short
  // and a code point above U+10FFFF, besides the lone byte 0xFF in a key.
  const EventPtr broken = withRequired(Event::Builder("level\xC0\xAF", "\xED\xA0\x80")
                                           .Put("name\xFF", "cut \xE2\x82")
                                           .Put("over", "\xF4\x90\x80\x80"));
  const EventPtr good = withRequired(Event::Builder("end_level", "{}"));
  const std::vector<Tools::EventCollector::CollectedEvent> read =
      Tools::EventCollector::ParseEventBody(Event::ToJson({broken, good}));
  ASSERT_EQ(read.size(), 2u);
  // Each of the two bad bytes becomes its own replacement character. The event after it is still
  // read, so one bad text does not cost the batch.
  EXPECT_EQ(read[0].EventType, "level\uFFFD\uFFFD");
  EXPECT_EQ(read[1].EventType, "end_level");
}

}  // namespace
