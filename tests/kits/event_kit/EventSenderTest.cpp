/*
 * Drives the event sender against a local server whose answers are scripted, in game time stepped
 * by hand, and checks what is posted, when, and what is kept when posting fails. Online events
 * wait in a pending list until a quiet spell, a full post or the longest wait sends them; offline
 * events go straight to a persisted list that is mirrored in a storage file. A batch carries the
 * pending events first and the persisted ones after them. InitializeAndFlush uses up post 0, so
 * after it a test's own posts start at index 1 and a server count of 1 means nothing new.
 */
#include "kits/event_kit/EventSender.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/routines/RoutineScheduler.h"
#include "kits/event_kit/ConfigEventInterceptor.h"
#include "kits/event_kit/EventStorage.h"
#include "tests/kits/event_kit/SenderFixture.h"
#include "tests/support/FailureOf.h"

namespace TestSupport {

// Lists one post's events as "type=value" in body order. A post that never came gives a
// placeholder entry, so a comparison fails with a readable text instead of reading past the end.
std::vector<std::string> SenderTest::PostedTypes(std::size_t post) const {
  const auto posts = Server.Received("/ev");
  std::vector<std::string> types;
  if (post >= posts.size()) {
    types.push_back("<no post " + std::to_string(post) + ">");
    return types;
  }
  // The value is read as a string even when it holds JSON, since the sender posts it as text. A
  // missing key throws and fails the test.
  const nlohmann::json body = nlohmann::json::parse(posts[post].Body);
  for (const auto& event : body.at("events")) {
    types.push_back(event.at("event_type").get<std::string>() + "=" + event.at("value").get<std::string>());
  }
  return types;
}

}  // namespace TestSupport

namespace {

using namespace ZNV::Kit::EventKit;
using TestSupport::SenderTest;
using Strings = std::vector<std::string>;

// Puts one extra column under a chosen key, which lets a test either add a harmless column or
// clash with one the sender writes itself.
class KeyInterceptor final : public EventInterceptor {
 public:
  explicit KeyInterceptor(std::string key) : _key(std::move(key)) {}
  void Intercept(Event::Builder& builder) override {
    // Counted before the Put, so a call that then fails on a duplicate key is counted too.
    ++Calls;
    builder.Put(_key, "x");
  }
  int Calls = 0;

 private:
  std::string _key;
};

// Its config has a key but no "value", which ConfigEventInterceptor refuses when an event is sent.
class BrokenProvider final : public EventColumnAdditionalDataProvider {
 public:
  std::vector<ConfigMap> GetAppConfigs() override { return {{{"key", "k"}}}; }
};

TEST_F(SenderTest, CallsBeforeInitializeFailAndInitializeRunsOnce) {
  const std::string notInitialized =
      "Game Event Sender is not yet initialized, please call `initialize()` before any other call";
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->SendEvent("a", "b"); }), notInitialized);
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->AddInterceptor(std::make_shared<KeyInterceptor>("k")); }),
            notInitialized);
  // Unlike the calls above, this one is allowed before Initialize; it just warns, with a different
  // line for each argument.
  sender->EnableTrackingTransparency(false);
  sender->EnableTrackingTransparency(true);
  EXPECT_EQ(Log.Lines(Engine::LogType::Warning),
            (Strings{"App Tracking Transparency isn't desired, make sure this is normal",
                     "ATT is currently only supported on iOs"}));
  Initialize();
  // The second call must fail rather than start the SDK and the send job over again.
  EXPECT_EQ(TestSupport::FailureOf([&] { Initialize(); }), "Initialize can't be called twice");
  EXPECT_EQ(sender->InstallationId(), installationId->GetInstallationId());
}

TEST_F(SenderTest, InitializeStartsTheAttributionSdkAndLogsTheUrlWithoutKeys) {
  Initialize();
  using Call = Engine::AttributionSdk::Call;
  // The whole list is compared, so the order counts: the user id is set before startSDK, and no
  // further call may slip in.
  EXPECT_EQ(Engine::AttributionSdk::Calls(),
            (std::vector<Call>{{"setIsDebug", "false"},
                               {"initSDK", std::string(DevKey) + ","},
                               {"setCustomerUserId", installationId->GetInstallationId()},
                               {"startSDK", ""}}));
  EXPECT_TRUE(Log.Contains(Engine::LogType::Plain, "Game Event Sender URL: " + Server.Url("/ev")));
  // Long enough for the first post to go out, so the lines logged while sending are searched for
  // the keys as well.
  StepToTime(2.0);
  for (const auto& entry : Log.Entries()) {
    EXPECT_EQ(entry.Text.find(AppKey), std::string::npos) << entry.Text;
    EXPECT_EQ(entry.Text.find(DevKey), std::string::npos) << entry.Text;
  }
}

TEST_F(SenderTest, AMissingAppIdOrDeveloperKeyLeavesTheSenderUninitialised) {
  // The developer key is valid here, so the empty application id alone causes the failure.
  Engine::Application::Configure("", "1.0.0", DataDir.Path());
  auto provider = std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>();
  EXPECT_EQ(
      TestSupport::FailureOf(
          [&] { sender->Initialize(provider, false, true, DevKey, Server.Url("/ev"), AppKey, ""); }),
      "The attribution SDK app id is missing: set the application identifier in the attribution SDK settings "
      "asset");
  Engine::Application::Configure("a.b.c", "1.0.0", DataDir.Path());
  // The same sender is tried again and complains about the key, not about a second call: a failed
  // Initialize does not count as the one that is allowed.
  EXPECT_EQ(TestSupport::FailureOf(
                [&] { sender->Initialize(provider, false, true, "", Server.Url("/ev"), AppKey, ""); }),
            "The attribution SDK developer key is missing: set it in the attribution SDK settings asset");
  EXPECT_THROW(sender->SendEvent("a", "b"), std::logic_error);
}

TEST_F(SenderTest, AProductionSenderDoesNotLogTheUrl) {
  Initialize(true);
  // Searches for the line's opening words alone, so it would catch the line whatever URL followed.
  EXPECT_FALSE(Log.ContainsSubstring(Engine::LogType::Plain, "Game Event Sender URL"));
}

TEST_F(SenderTest, TheAdvertisingIdEventIsSentWhenThePlatformAnswers) {
  Initialize();
  // The platform's answer comes a frame later, so nothing may be queued straight after Initialize.
  EXPECT_TRUE(sender->PendingEvents().empty());
  Step();
  ASSERT_EQ(sender->PendingEvents().size(), 1u);
  const Event& event = *sender->PendingEvents()[0];
  EXPECT_EQ(std::get<std::string>(*event.Find("event_type")), "advertising_id");
  EXPECT_EQ(std::get<std::string>(*event.Find("value")), Engine::AdvertisingId::StableId());
}

TEST_F(SenderTest, NoAdvertisingIdMeansNoEventAndAnErrorLine) {
  Engine::AdvertisingId::SetReportNone(true);
  Initialize();
  // More than the one frame that an answer needs, so the empty list is not just a matter of
  // looking too early.
  Steps(3);
  EXPECT_TRUE(sender->PendingEvents().empty());
  EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Should not be null"));
}

TEST_F(SenderTest, TheBatchBodyHoldsTheStampedEventsInOrder) {
  InitializeAndFlush();
  Engine::AttributionSdk::Reset();
  sender->SendEvent("end_level", R"({"level":3,"name":"ü"})");
  // The time stamp can't be known beforehand, so it is read from the queued event, checked to lie
  // within the last minute and then built into the expected body.
  const Event& event = *sender->PendingEvents().at(0);
  const auto ts = std::get<std::int64_t>(*event.Find("local_ts_millis"));
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  EXPECT_LE(ts, now);
  EXPECT_GT(ts, now - 60000);
  // Just past the 1.5 s debounce.
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(Server.Count("/ev"), 2u);
  // Compared as raw text, which fixes the order of the columns and the escaping: the value is JSON
  // inside a JSON string, so its quotes are escaped, while the ü stays as it is.
  const std::string expected =
      R"({"events":[{"event_type":"end_level","value":"{\"level\":3,\"name\":\"ü\"}","installation_id":")" +
      installationId->GetInstallationId() + R"(","local_ts_millis":)" + std::to_string(ts) +
      R"(,"online":true,"vendor_id":"android-vendor-id","apps_flyer_id":")" +
      Engine::AttributionSdk::GetAttributionId() + R"(","os_version":"33"}]})";
  EXPECT_EQ(Server.Received("/ev")[1].Body, expected);
}

TEST_F(SenderTest, ThePostCarriesTheSixHeaders) {
  // Has to come before the sender is initialised, because post 0 is the one examined and its
  // headers carry this version.
  Engine::Application::Configure("a.b.c", "1.4", DataDir.Path());
  InitializeAndFlush();
  const auto post = Server.Received("/ev")[0];
  EXPECT_EQ(post.Method, "POST");
  // The full list, so an unexpected header fails too. Content-Length and Host belong to HTTP
  // itself; the other six are the ones in the test's name.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Content-Length", std::to_string(post.Body.size())},
      {"Content-Type", "application/json"},
      {"Host", "127.0.0.1:" + std::to_string(Server.Port())},
      {"User-Agent", "a.b.c-android-1.4"},
      {"X-APP-ID", "a.b.c"},
      {"X-App-Key", AppKey},
      {"X-App-Version", "1.4"},
      {"X-Device-Type", "android"},
  };
  EXPECT_EQ(post.Headers, expected);
}

TEST_F(SenderTest, TwoEventsASecondApartGoInOnePostAfterTheDebounce) {
  InitializeAndFlush();
  const double start = Runtime->Time().Time;
  sender->SendEvent("a", "1");
  StepToTime(start + 1.0);
  sender->SendEvent("b", "2");
  // The second event restarts the 1.5 s wait, so the post is due at 2.5 s. Counted from the first
  // event it would have gone at 1.5 s and shown up here.
  StepToTime(start + 2.45);
  EXPECT_EQ(Server.Count("/ev"), 1u);
  StepToTime(start + 2.6);
  ASSERT_EQ(Server.Count("/ev"), 2u);
  EXPECT_EQ(PostedTypes(1), (Strings{"a=1", "b=2"}));
  // Several debounces later there is still no further post, so the job did not run again for
  // events already sent.
  StepToTime(start + 6.0);
  EXPECT_EQ(Server.Count("/ev"), 2u);
}

// The send job and the platform's answer outlive a dropped sender; neither may reach it.
TEST_F(SenderTest, ADroppedSenderLeavesItsWaitingJobAndAnswerUndone) {
  Initialize();
  sender->SendEvent("a", "1");
  // No frame has run yet, so both the send job and the advertising id's answer are still
  // outstanding when the sender goes.
  sender.reset();
  StepToTime(Runtime->Time().Time + 3.0);
  EXPECT_EQ(Server.Count("/ev"), 0u);
  // The job has to end too, not merely skip its post.
  EXPECT_EQ(Runtime->Routines().Count(), 0u);
}

TEST_F(SenderTest, AStreamWithoutPauseIsPostedWithinTheLongestWait) {
  // An event a second never leaves the debounce's 1.5 s of quiet; the longest wait still sends them.
  InitializeAndFlush();
  const double start = Runtime->Time().Time;
  std::vector<double> sentAt;
  std::vector<double> postedAt;
  for (int i = 1; i <= 20; ++i) {
    sender->SendEvent("tick", std::to_string(i));
    sentAt.push_back(Runtime->Time().Time);
    // The small margin keeps rounding in the summed frame times from adding an extra frame.
    while (Runtime->Time().Time + 1e-9 < start + i) {
      Step();
      // The 1 stands for post 0. Looking after each step dates every post to within a frame of its
      // arrival.
      while (postedAt.size() + 1 < Server.Count("/ev")) {
        postedAt.push_back(Runtime->Time().Time);
      }
    }
  }
  EXPECT_GE(postedAt.size(), 3u);
  // A last quiet spell flushes the events still waiting when the loop ends.
  StepToTime(Runtime->Time().Time + 2.0);
  Strings posted;
  // Index in sentAt of the oldest event in the post at hand. If post 1 held five events, post 2
  // would be measured from sentAt[5], the sixth event.
  std::size_t next = 0;
  for (std::size_t post = 1; post < Server.Count("/ev"); ++post) {
    const Strings types = PostedTypes(post);
    // Posts that arrived after the loop have no recorded time; for them just the contents are
    // checked.
    if (post <= postedAt.size()) {
      // Its oldest event waited no longer than the longest wait (and a frame).
      EXPECT_LE(postedAt[post - 1] - sentAt[next], EventSender::MaximumSendDelay + 0.02) << post;
    }
    next += types.size();
    posted.insert(posted.end(), types.begin(), types.end());
  }
  Strings expected;
  for (int i = 1; i <= 20; ++i) {
    expected.push_back("tick=" + std::to_string(i));
  }
  // Every event arrives once and in the order sent, however the stream was cut into posts.
  EXPECT_EQ(posted, expected);
  EXPECT_TRUE(sender->PendingEvents().empty());
}

TEST_F(SenderTest, APostHoldsAtMostThreeHundredEventsAndGoesAsSoonAsItIsFull) {
  InitializeAndFlush();
  // 650 events make two posts of 300 and leave 50 waiting.
  for (int i = 0; i < 650; ++i) {
    sender->SendEvent("e", std::to_string(i));
  }
  // Two full posts at once, the rest after the debounce.
  EXPECT_EQ(sender->PendingEvents().size(), 50u);
  // A single frame, far short of the debounce: the count of 3 is post 0 and the two full posts.
  Step();
  ASSERT_EQ(Server.Count("/ev"), 3u);
  EXPECT_EQ(PostedTypes(1).size(), 300u);
  EXPECT_EQ(PostedTypes(2).size(), 300u);
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(Server.Count("/ev"), 4u);
  EXPECT_EQ(PostedTypes(3).size(), 50u);
  // The two full posts may arrive in either order; together the posts hold every event once.
  std::vector<int> values;
  for (std::size_t post = 1; post <= 3; ++post) {
    for (const std::string& type : PostedTypes(post)) {
      // Cuts off the leading "e=" so that the values sort as numbers; as text, 10 would come
      // before 2.
      values.push_back(std::stoi(type.substr(2)));
    }
  }
  std::sort(values.begin(), values.end());
  ASSERT_EQ(values.size(), 650u);
  for (int i = 0; i < 650; ++i) {
    EXPECT_EQ(values[static_cast<std::size_t>(i)], i);
  }
  // The newest event is at the end of the last post, so the remainder is the tail of the queue.
  EXPECT_EQ(PostedTypes(3).back(), "e=649");
}

TEST_F(SenderTest, APostBodyStaysUnderTheByteLimit) {
  InitializeAndFlush();
  // 300 KB each: three fit in a body, the fourth starts the next.
  const std::string big(300 * 1024, 'x');
  // Ten events at three a body make posts of 3, 3, 3 and 1. The count limit of 300 plays no part,
  // so size alone splits them.
  for (int i = 0; i < 10; ++i) {
    sender->SendEvent("big" + std::to_string(i), big);
  }
  StepToTime(Runtime->Time().Time + 1.6);
  const auto posts = Server.Received("/ev");
  // Three a body, and the last one alone.
  ASSERT_EQ(posts.size(), 5u);
  Strings types;
  for (std::size_t post = 1; post < posts.size(); ++post) {
    EXPECT_LE(posts[post].Body.size(), EventSender::MaximumPostBytes);
    for (const std::string& type : PostedTypes(post)) {
      // Keeps the name and drops the 300 KB value, which would make a failure unreadable.
      types.push_back(type.substr(0, type.find('=')));
    }
  }
  // Posts in flight side by side may arrive in any order; each holds its events in order.
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (Strings{"big0", "big1", "big2", "big3", "big4", "big5", "big6", "big7", "big8", "big9"}));
}

TEST_F(SenderTest, ABodyRefusedAsTooLargeIsSplitDownToSingleEvents) {
  InitializeAndFlush();
  // Refused once, then taken: the two halves go on their own.
  Server.Script("/ev", {{413, "too large"}, {200, "ok"}});
  for (int i = 0; i < 5; ++i) {
    sender->SendEvent("e", std::to_string(i));
  }
  StepToTime(Runtime->Time().Time + 3.0);
  // Post 0, the refused post and its two halves.
  ASSERT_EQ(Server.Count("/ev"), 4u);
  EXPECT_EQ(PostedTypes(1).size(), 5u);
  // The halves may arrive in either order, so they are joined and sorted before the comparison.
  Strings halves = PostedTypes(2);
  const Strings second = PostedTypes(3);
  halves.insert(halves.end(), second.begin(), second.end());
  std::sort(halves.begin(), halves.end());
  EXPECT_EQ(halves, (Strings{"e=0", "e=1", "e=2", "e=3", "e=4"}));
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Warning,
                                    "The event server refused a post of 5 events as too large (HTTP/1.1 413 "
                                    "Payload Too Large); it is sent again as two posts of 2 and 3"));
  // Events delivered through the halves must not be left in storage as well, or a later batch
  // would send them twice.
  EXPECT_TRUE(sender->PersistedEvents().empty());
  EXPECT_FALSE(Log.ContainsSubstring(Engine::LogType::Error, "refused a post for good"));

  // Refused whatever its size: each event is dropped alone, with a line naming it.
  Log.Clear();
  Server.Script("/ev", {{413, "too large"}});
  // Server counts keep growing through the test, so the second part counts from here.
  const std::size_t before = Server.Count("/ev");
  sender->SendEvent("a", "1");
  sender->SendEvent("b", "2");
  sender->SendEvent("b", "3");
  StepToTime(Runtime->Time().Time + 3.0);
  // 3, then 1 and 2, then the 2 as 1 and 1.
  EXPECT_EQ(Server.Count("/ev") - before, 5u);
  const Strings errors = Log.Lines(Engine::LogType::Error);
  EXPECT_EQ(std::count_if(
                errors.begin(), errors.end(),
                [](const std::string& line) { return line.find("refused a post for good") != line.npos; }),
            3);
  // The number in brackets is how many events of that type were dropped.
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "dropped 1 event: a (1)"));
  EXPECT_TRUE(sender->PersistedEvents().empty());
}
TEST_F(SenderTest, OfflineEventsAreStoredAtOnceAndGoAfterTheNextOnlineEvent) {
  InitializeAndFlush();
  Engine::Net::Reachability::Force(false);
  sender->SendEvent("offline", "1");
  ASSERT_EQ(sender->PersistedEvents().size(), 1u);
  EXPECT_FALSE(std::get<bool>(*sender->PersistedEvents()[0]->Find("online")));
  // A new EventStorage reads the file, so this checks the disk and not just the sender's own list.
  const auto stored = EventStorage().GetSavedEvents();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->Fields(), sender->PersistedEvents()[0]->Fields());
  // Neither the time offline nor the return of the network sends anything by itself: stored events
  // wait for a batch that a new online event starts.
  StepToTime(Runtime->Time().Time + 3.0);
  Engine::Net::Reachability::Force(true);
  StepToTime(Runtime->Time().Time + 3.0);
  EXPECT_EQ(Server.Count("/ev"), 1u);

  sender->SendEvent("online", "2");
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(Server.Count("/ev"), 2u);
  // The new event leads although it is younger, because pending events go ahead of stored ones.
  EXPECT_EQ(PostedTypes(1), (Strings{"online=2", "offline=1"}));
  EXPECT_TRUE(sender->PersistedEvents().empty());
  EXPECT_TRUE(EventStorage().GetSavedEvents().empty());
  // The file stays after delivery; it just holds no events.
  EXPECT_TRUE(Engine::Files::Exists(EventStorage::EventStorageFilePath()));
}

TEST_F(SenderTest, TheEventsOfAFailedPostAreStoredOldestFirstAndGoWithTheNextBatch) {
  InitializeAndFlush();
  Server.Script("/ev", {{503, "busy"}});
  // Sent offline, this event goes to storage while the next two wait in the pending list, so the
  // failing batch mixes both kinds.
  Engine::Net::Reachability::Force(false);
  sender->SendEvent("stored", "a");
  Engine::Net::Reachability::Force(true);
  sender->SendEvent("pending", "b");
  sender->SendEvent("pending", "c");
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(PostedTypes(1), (Strings{"pending=b", "pending=c", "stored=a"}));
  // Retried until the 30 s limit, then given up.
  StepToTime(Runtime->Time().Time + 31.0);
  // In the post the stored event came last, but it is the oldest, so it goes back in front. The
  // order matters because the storage drops from the front when it is full.
  const Strings kept{"stored=a", "pending=b", "pending=c"};
  Strings persisted;
  for (const EventPtr& event : sender->PersistedEvents()) {
    persisted.push_back(std::get<std::string>(*event->Find("event_type")) + "=" +
                        std::get<std::string>(*event->Find("value")));
  }
  EXPECT_EQ(persisted, kept);
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 3u);

  Server.Script("/ev", {{200, "ok"}});
  // The retries make the number of posts so far hard to predict, so the count is read here; it is
  // also the index of the next post.
  const std::size_t posts = Server.Count("/ev");
  sender->SendEvent("later", "d");
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(Server.Count("/ev"), posts + 1);
  EXPECT_EQ(PostedTypes(posts), (Strings{"later=d", "stored=a", "pending=b", "pending=c"}));
  // Gives the sender time to take in the answer; it clears its stored events once the post has
  // succeeded.
  StepToTime(Runtime->Time().Time + 1.0);
  EXPECT_TRUE(sender->PersistedEvents().empty());
  EXPECT_TRUE(EventStorage().GetSavedEvents().empty());
}

TEST_F(SenderTest, AFailedPostKeepsOnlyTheNewestThreeHundred) {
  InitializeAndFlush();
  Server.Script("/ev", {{429, "slow down"}});
  Engine::Net::Reachability::Force(false);
  // Fills the storage to its limit, so that the single pending event below is one too many when
  // the post fails.
  for (int i = 0; i < 300; ++i) {
    sender->SendEvent("e", std::to_string(i));
  }
  Engine::Net::Reachability::Force(true);
  sender->SendEvent("e", "300");
  StepToTime(Runtime->Time().Time + 3.0);
  const auto stored = EventStorage().GetSavedEvents();
  ASSERT_EQ(stored.size(), 300u);
  // Of the values 0 to 300, the oldest makes room: 1 to 300 remain.
  EXPECT_EQ(std::get<std::string>(*stored.front()->Find("value")), "1");
  EXPECT_EQ(std::get<std::string>(*stored.back()->Find("value")), "300");
  // Told as it is: what is kept and what is gone.
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error,
                                    "the stored events hold at most 300: the newest 300 are kept for a later "
                                    "batch, the oldest 1 are dropped"));
}

TEST_F(SenderTest, TheEventsOfAPostThatFindsNoServerAreStoredForTheNextBatch) {
  // A refused connection is not retried, so this one failure decides.
  const std::string deadUrl = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) + "/ev";
  // Initialised directly because the usual helper points at the test server, while this sender
  // needs the dead address.
  installationId = std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>();
  sender->Initialize(installationId, false, true, DevKey, deadUrl, AppKey, "0000000000");
  sender->SendEvent("level_end", "1");
  sender->SendEvent("level_end", "2");
  StepToTime(Runtime->Time().Time + 3.0);
  // The two events sent here and the advertising id's, which went into the same batch.
  EXPECT_EQ(sender->PersistedEvents().size(), 3u);
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 3u);
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Warning, "The post of 3 events failed ("));
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The event post to " + deadUrl + " failed: "));

  // The next run's sender finds them on disk and its first batch carries them.
  sender = std::make_unique<EventSender>(host, device);
  // This one talks to the live server, whose count is still 0 because no earlier post reached it.
  Initialize();
  StepToTime(Runtime->Time().Time + 2.0);
  ASSERT_EQ(Server.Count("/ev"), 1u);
  // The three stored events and the new sender's own advertising id event.
  EXPECT_EQ(PostedTypes(0).size(), 4u);
  EXPECT_TRUE(sender->PersistedEvents().empty());
}

TEST_F(SenderTest, ABatchTheServerRefusesForGoodIsDroppedWithALineNamingItsEvents) {
  // A 4xx answer will come again for the same events; only a time-out or a rate limit is worth another try.
  // A redirect is not followed: the events are kept like those of any failed post.
  const struct {
    int Status;
    // True where the events are given up for good, false where they must be kept for a later
    // batch.
    bool Dropped;
  } cases[] = {{400, true},  {403, true},  {408, false}, {429, false},
               {503, false}, {301, false}, {302, false}, {308, false}};
  InitializeAndFlush();
  // One sender serves all the cases, so each has to end with nothing pending or stored, or its
  // events would upset the next case's counts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Status);
    Log.Clear();
    Server.Script("/ev", {{c.Status, "no"}});
    // One stored and two pending events per case, to show that the whole batch shares one fate.
    Engine::Net::Reachability::Force(false);
    sender->SendEvent("stored", "a");
    Engine::Net::Reachability::Force(true);
    sender->SendEvent("level_end", "1");
    sender->SendEvent("level_end", "2");
    // Past the 30 s retry limit, so the statuses that are tried again have been given up by now
    // too.
    StepToTime(Runtime->Time().Time + 40.0);
    const bool dropped = sender->PersistedEvents().empty();
    EXPECT_EQ(dropped, c.Dropped);
    EXPECT_EQ(EventStorage().GetSavedEvents().empty(), c.Dropped);
    // Compared with the flag instead of simply expected: the line must also be absent when the
    // events are kept.
    EXPECT_EQ(Log.ContainsSubstring(Engine::LogType::Error, "dropped 3 events: level_end (2), stored (1)"),
              c.Dropped);
    if (c.Status / 100 == 3) {
      // Not followed, so not delivered: an error line with the URL and the status.
      EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "The event post to " + Server.Url("/ev") +
                                                           " failed: HTTP " + std::to_string(c.Status) +
                                                           ", a redirect, which is not followed"));
    }
    // What is kept goes with the next batch; what was dropped never comes back.
    Server.Script("/ev", {{200, "ok"}});
    const std::size_t posts = Server.Count("/ev");
    sender->SendEvent("later", "d");
    StepToTime(Runtime->Time().Time + 2.0);
    ASSERT_EQ(Server.Count("/ev"), posts + 1);
    // The later event alone, or together with the three that were kept.
    EXPECT_EQ(PostedTypes(posts).size(), c.Dropped ? 1u : 4u);
    EXPECT_TRUE(sender->PersistedEvents().empty());
  }
}

TEST_F(SenderTest, TheOfflineListKeepsTheLastThreeHundred) {
  InitializeAndFlush();
  Engine::Net::Reachability::Force(false);
  // One more than the limit: 0 falls out, and 1 to 300 stay in order.
  for (int i = 0; i < 301; ++i) {
    sender->SendEvent("e", std::to_string(i));
  }
  const auto stored = EventStorage().GetSavedEvents();
  ASSERT_EQ(stored.size(), 300u);
  EXPECT_EQ(std::get<std::string>(*stored.front()->Find("value")), "1");
  EXPECT_EQ(std::get<std::string>(*stored.back()->Find("value")), "300");
}

TEST_F(SenderTest, StoredEventsSurviveANewSender) {
  InitializeAndFlush();
  Engine::Net::Reachability::Force(false);
  sender->SendEvent("kept", "1");
  // The old sender's lists go with it, so what the new one knows can come from the file alone.
  sender = std::make_unique<EventSender>(host, device);
  Initialize();
  // The advertising id is cached for the process: the new sender's event is stored at once, after the old
  // one.
  ASSERT_EQ(sender->PersistedEvents().size(), 2u);
  EXPECT_EQ(std::get<std::string>(*sender->PersistedEvents()[0]->Find("event_type")), "kept");
  EXPECT_EQ(std::get<std::string>(*sender->PersistedEvents()[1]->Find("event_type")), "advertising_id");
}

TEST_F(SenderTest, OfflineAtTheJobStoresThePendingEventsForTheNextBatch) {
  InitializeAndFlush();
  sender->SendEvent("a", "1");
  // The network goes after the event was queued as online but before the debounce ends, so it is
  // the send job that finds it gone.
  Engine::Net::Reachability::Force(false);
  StepToTime(Runtime->Time().Time + 2.0);
  EXPECT_EQ(Server.Count("/ev"), 1u);
  // On disk rather than in memory, where a crash would take them.
  EXPECT_TRUE(sender->PendingEvents().empty());
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 1u);
  EXPECT_TRUE(Log.Contains(
      Engine::LogType::Warning,
      "The network is unreachable: 1 queued event is not posted; it is kept for a later batch"));
  Engine::Net::Reachability::Force(true);
  sender->SendEvent("b", "2");
  StepToTime(Runtime->Time().Time + 1.6);
  ASSERT_EQ(Server.Count("/ev"), 2u);
  // Once stored, the older event follows the newer one, as with any stored event.
  EXPECT_EQ(PostedTypes(1), (Strings{"b=2", "a=1"}));
}

TEST_F(SenderTest, AtQuitThePendingEventsAreStoredForTheNextRun) {
  InitializeAndFlush();
  sender->SendEvent("a", "1");
  sender->SendEvent("b", "2");
  // Comes before the debounce has ended, with both events still waiting.
  Runtime->Quit();
  EXPECT_TRUE(sender->PendingEvents().empty());
  // The file must already hold them here, since no later frame can be relied on.
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 2u);
  EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                           "At quit: 2 queued events are not posted; they are kept for the next run"));
  // What comes after the quit callback is stored too: no frame will post it.
  sender->SendEvent("c", "3");
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 3u);
  // Time enough for a debounce, yet the count stays at 1: nothing is posted after the quit.
  StepToTime(Runtime->Time().Time + 2.0);
  EXPECT_EQ(Server.Count("/ev"), 1u);

  sender = std::make_unique<EventSender>(host, device);
  Initialize();
  StepToTime(Runtime->Time().Time + 2.0);
  ASSERT_EQ(Server.Count("/ev"), 2u);
  // The new run's own event is pending and goes first, followed by the three stored ones in the
  // order they were sent.
  EXPECT_EQ(PostedTypes(1),
            (Strings{"advertising_id=" + Engine::AdvertisingId::StableId(), "a=1", "b=2", "c=3"}));
}

TEST_F(SenderTest, AtQuitMoreThanTheStorageHoldsIsToldWithTheCounts) {
  InitializeAndFlush();
  Engine::Net::Reachability::Force(false);
  // 250 stored and 100 pending events make 350 for a storage of 300, so the quit has to drop 50.
  for (int i = 0; i < 250; ++i) {
    sender->SendEvent("stored", std::to_string(i));
  }
  Engine::Net::Reachability::Force(true);
  for (int i = 0; i < 100; ++i) {
    sender->SendEvent("pending", std::to_string(i));
  }
  Runtime->Quit();
  const auto stored = EventStorage().GetSavedEvents();
  ASSERT_EQ(stored.size(), 300u);
  // The first 50 stored events, 0 to 49, are gone. Room is made from the oldest end and not by
  // refusing the pending ones.
  EXPECT_EQ(std::get<std::string>(*stored.front()->Find("value")), "50");
  EXPECT_EQ(std::get<std::string>(*stored.back()->Find("event_type")), "pending");
  EXPECT_TRUE(Log.Contains(
      Engine::LogType::Error,
      "At quit: 100 queued events are not posted; the stored events hold at most 300: the newest "
      "300 are kept for the next run, the oldest 50 are dropped"));
}
TEST_F(SenderTest, AFailingInterceptorDropsTheEvent) {
  InitializeAndFlush();
  // The sender stamps a column named "online" itself, so this interceptor's Put meets a key that
  // is already there.
  auto interceptor = std::make_shared<KeyInterceptor>("online");
  sender->AddInterceptor(interceptor);
  sender->AddInterceptor(interceptor);
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->SendEvent("a", "1"); }), "Key already put: online");
  EXPECT_EQ(interceptor->Calls, 1);
  // The event is queued only after its interceptors have run, so a failure leaves nothing
  // half-built in the list.
  EXPECT_TRUE(sender->PendingEvents().empty());

  sender = std::make_unique<EventSender>(host, device);
  Initialize();
  auto configs = std::make_shared<ConfigEventInterceptor>();
  configs->AddConfigProvider(std::make_shared<BrokenProvider>());
  sender->AddInterceptor(configs);
  // Initialising may already have queued the advertising id event, so the size is compared with
  // this one instead of with zero.
  const std::size_t pending = sender->PendingEvents().size();
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->SendEvent("a", "1"); }),
            "Config should contains \"value\". {\"key\" : \"k\"}");
  EXPECT_EQ(sender->PendingEvents().size(), pending);
  EXPECT_TRUE(sender->PersistedEvents().empty());

  // Null parts fail the call instead of crashing a later send.
  sender = std::make_unique<EventSender>(host, device);
  Initialize();
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->AddInterceptor(nullptr); }), "Object is null");
  auto withNull = std::make_shared<ConfigEventInterceptor>();
  // A null provider is accepted here and fails the SendEvent call below, whereas a null
  // interceptor is refused as soon as it is added.
  withNull->AddConfigProvider(nullptr);
  sender->AddInterceptor(withNull);
  const std::size_t before = sender->PendingEvents().size();
  EXPECT_EQ(TestSupport::FailureOf([&] { sender->SendEvent("a", "1"); }), "Object is null");
  EXPECT_EQ(sender->PendingEvents().size(), before);
}

TEST_F(SenderTest, AnInterceptorAddedTwiceRunsOnce) {
  InitializeAndFlush();
  auto interceptor = std::make_shared<KeyInterceptor>("extra");
  sender->AddInterceptor(interceptor);
  // Run twice, it would also fail with a duplicate key, so the send below succeeds only if the
  // second add had no effect.
  sender->AddInterceptor(interceptor);
  sender->SendEvent("a", "1");
  EXPECT_EQ(interceptor->Calls, 1);
  // The interceptor's column comes last, after those the sender writes.
  EXPECT_EQ(sender->PendingEvents()[0]->Fields().back().first, "extra");
}

TEST_F(SenderTest, AnUnreadableStorageFileStartsEmptyAndIsReplaced) {
  // Written before Initialize, which is when the sender reads the file.
  Engine::Files::WriteAtomic(EventStorage::EventStorageFilePath(), "garbage");
  Engine::Net::Reachability::Force(false);
  Initialize();
  EXPECT_TRUE(sender->PersistedEvents().empty());
  EXPECT_TRUE(Log.ContainsSubstring(
      Engine::LogType::Error, "The event storage file " + EventStorage::EventStorageFilePath().string()));
  sender->SendEvent("a", "1");
  // Being offline, the event is written at once. Reading back exactly one event shows that the
  // garbage was replaced by a proper file.
  EXPECT_EQ(EventStorage().GetSavedEvents().size(), 1u);
}

TEST_F(SenderTest, AStorageFileThatCannotBeOpenedIsLeftAsItIs) {
  const std::filesystem::path path = EventStorage::EventStorageFilePath();
  // A directory in the file's place can be neither opened as a file nor replaced by one, so both
  // the load and the save fail.
  std::filesystem::create_directory(path);
  Engine::Net::Reachability::Force(false);
  Initialize();
  EXPECT_TRUE(sender->PersistedEvents().empty());
  EXPECT_TRUE(Log.ContainsSubstring(Engine::LogType::Error, "The event storage file " + path.string() +
                                                                " cannot be opened (cannot open " +
                                                                path.string() + ": not a regular file)"));
  Log.Clear();
  // The failed write is logged and does not throw out of SendEvent, so the caller carries on.
  sender->SendEvent("a", "1");
  // Content that can't be parsed is replaced, but something that can't even be opened stays
  // untouched.
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(
      Log.ContainsSubstring(Engine::LogType::Error,
                            "The event storage file could not be written: cannot replace " + path.string()));
}

}  // namespace
