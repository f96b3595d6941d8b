/*
 * Follows a game coordinator through initialization and the start, pause, resume and end of
 * levels. A recording event sender and two listeners write to one shared journal, so a test can
 * compare the order of events raised and events sent as a single list. Play times come from a file
 * written before Init and then grow with simulated frames. Levels can be driven only after Init,
 * which succeeds once. Progression reports and log lines are checked separately from the journal.
 */
#include "template/core/GameCoordinatorImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Files.h"
#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/EngineTest.h"
#include "tests/template/support/FakeDeviceManager.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using Engine::LogType;
using Engine::ProgressionStatus;
using Status = GameCoordinatorInitializationStatus;
using LifeCycle = GameCoordinatorLifeCycle;

class Host final : public Engine::Behaviour {};

// Records what the coordinator asks of the event sender, in one journal with the coordinator's events.
class RecordingSender final : public ZNV::Kit::EventKit::IEventSender {
 public:
  // Keeps a reference, so the journal has to outlive the sender.
  explicit RecordingSender(std::vector<std::string>& journal) : _journal(journal) {}
  void Initialize(std::shared_ptr<const ZNV::Kit::BaseKit::InstallationIdProvider> provider, bool prod,
                  bool wwConfig, std::string attributionDevKey, std::string eventUrl, std::string xAppKey,
                  std::string iOSAppId) override {
    // Throws before anything is recorded, so the journal of a failed Init shows only what came
    // before the sender.
    if (FailInitialize) {
      throw std::runtime_error("sender refused");
    }
    _journal.push_back("initialize " + std::string(provider ? "provider" : "none") + " " +
                       (prod ? "prod" : "dev") + " " + (wwConfig ? "ww" : "cn") + " " + attributionDevKey +
                       " " + eventUrl + " " + xAppKey + " " + iOSAppId);
  }
  void EnableTrackingTransparency(bool enabled) override {
    _journal.push_back(std::string("tracking transparency ") + (enabled ? "on" : "off"));
  }
  void SendEvent(const std::string& eventType, const std::string& value) override {
    _journal.push_back(eventType + " " + value);
  }
  // Static because the coordinator creates the sender itself and a test has no instance to set it
  // on. The value would carry over to the next test, so the fixture resets it.
  static inline bool FailInitialize = false;

 private:
  std::vector<std::string>& _journal;
};

class GameCoordinatorTest : public TestSupport::EngineTest {
 protected:
  GameCoordinatorTest() {
    // Quarter-second frames keep every time in these tests exact in 32-bit floats.
    Runtime.reset();
    // The old runtime is destroyed before this one is built; assigning directly would have both
    // alive for a moment.
    Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 0.25, 1});
    // Nothing listens there: the session's pings fail at once.
    Engine::BuildSettings::Override("SessionUrlDev", "http://127.0.0.1:9/ping");
    RecordingSender::FailInitialize = false;
    // Made after the runtime was replaced, so that it belongs to the new one.
    HostComponent = &Engine::GameObject::Create("Host").AddComponent<Host>();
    // The coordinator gets a factory instead of a finished sender, and each sender made here
    // writes to the fixture's journal.
    Coordinator = std::make_unique<GameCoordinatorImpl>(
        [this](Engine::Behaviour&, const ZNV::Kit::BaseKit::Devices::DeviceManager&) {
          return std::make_unique<RecordingSender>(Journal);
        });
    // The status is recorded as its number: 1 is Loading and 2 is Ready in the expected lists
    // below.
    Coordinator->OnStatusChanged().Subscribe(
        this, [this](Status s) { Journal.push_back("status " + std::to_string(static_cast<int>(s))); });
    Coordinator->OnGameLifeCycleChanged().Subscribe(this, [this](LifeCycle l) {
      Journal.push_back("life cycle " + std::to_string(static_cast<int>(l)));
    });
  }

  std::shared_ptr<EventKitConfig> Config() {
    // The two flags select development and worldwide, which the sender writes down as dev and ww.
    return std::make_shared<EventKitConfig>(
        HostComponent, &Device, std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), false, true,
        "tarn_hollow", "AttrDevKey000000000000", "http://127.0.0.1:9/ev", "xkey", "1234567890");
  }
  // The file has to be there before Init, which loads the times from it. The journal and log are
  // cleared afterwards, so that tests see only what their own calls add.
  void InitWithTimes(const std::string& storedTimes) {
    Engine::Files::WriteAtomic(DataDir / "protoTimeManager_data.data", storedTimes);
    Coordinator->Init(Config());
    Journal.clear();
    Log.Clear();
  }
  std::string Colored(const std::string& line) {
    return "<color=#FF9337FF>[ZNV][GameCoordinator] " + line + "</color>";
  }
  const std::vector<Engine::ProgressionEvent>& Progressions() {
    return Engine::AnalyticsSdk::Current().ProgressionEvents();
  }

  TemplateTests::FakeDeviceManager Device;
  Host* HostComponent = nullptr;
  std::vector<std::string> Journal;
  // Declared last, so it is destroyed first, while the device and the journal it works with still
  // exist.
  std::unique_ptr<GameCoordinatorImpl> Coordinator;
};

TEST_F(GameCoordinatorTest, InitReportsLoadingThenReadyAroundEveryService) {
  EXPECT_EQ(Coordinator->GetStatus(), Status::Idle);
  Engine::Files::WriteAtomic(DataDir / "protoTimeManager_data.data",
                             "{\"total_app_time\":12.5,\"total_played_time\":3.0}");
  Coordinator->Init(Config());
  // The listener sees Loading before any service starts and Ready only after the start event was
  // sent. The stored times go out unchanged, as no frame has run yet.
  EXPECT_EQ(Journal,
            (std::vector<std::string>{
                "status 1",
                "initialize provider dev ww AttrDevKey000000000000 http://127.0.0.1:9/ev xkey 1234567890",
                "application_start {\"app_key\":\"tarn_hollow\",\"total_app_time\":12.5,"
                "\"total_played_time\":3.0}",
                "status 2",
            }));
  EXPECT_EQ(Coordinator->GetStatus(), Status::Ready);
  EXPECT_EQ(Coordinator->GetLifeCycle(), LifeCycle::Idle);
  // The log line writes a whole number as 3, where the JSON sent has 3.0.
  EXPECT_TRUE(
      Log.Contains(LogType::Plain, Colored("application_start = app_key : tarn_hollow, total_app_time : "
                                           "12.5, total_played_time : 3")));
  // The social SDK starts before the analytics SDK, and the session pings.
  const auto lines = Log.Lines(LogType::Plain);
  const auto social = std::find(lines.begin(), lines.end(), "[Social] initialized");
  const auto analytics = std::find(lines.begin(), lines.end(), "[Analytics] initialized");
  // Without these checks a missing line would give the end iterator, and the comparison of
  // positions would mean nothing.
  ASSERT_NE(social, lines.end());
  ASSERT_NE(analytics, lines.end());
  EXPECT_LT(social, analytics);
  EXPECT_TRUE(Log.Contains(LogType::Plain, "<color=#28CB29FF>[ZNV][Session] Session starts pinging</color>"));
}

TEST_F(GameCoordinatorTest, EndLevelSendsItsPayloadFromTheTrackedTimes) {
  InitWithTimes("{\"total_app_time\":776.5,\"total_played_time\":604.75}");
  Coordinator->StartLevel(3);
  // 143 frames of 0.25 seconds are 35.75 seconds. All of it falls within the level, so it is added
  // to both totals: 776.5 becomes 812.25 and 604.75 becomes 640.5.
  Frames(143);
  Journal.clear();
  // The 120 seconds in the report do not reach the payload; level_time is the tracked 35.75.
  Coordinator->EndLevel(GameReport(3, 120.0f, GameResultState::Win));
  EXPECT_EQ(Journal,
            (std::vector<std::string>{
                "life cycle 2",
                "end_level {\"app_key\":\"tarn_hollow\",\"levelId\":3,\"win\":true,\"total_app_time\":812.25,"
                "\"total_played_time\":640.5,\"level_time\":35.75}",
            }));
  // The log names the last field total_level_time and writes True, while the JSON has level_time
  // and true.
  EXPECT_TRUE(Log.Contains(
      LogType::Plain, Colored("end_level = app_key : tarn_hollow, levelId : 3, win : True, total_app_time : "
                              "812.25, total_played_time : 640.5, total_level_time : 35.75")));
  // Stopping the level time saved the totals before the payload was built.
  EXPECT_EQ(Engine::Files::ReadAll(DataDir / "protoTimeManager_data.data"),
            "{\"total_app_time\":812.25,\"total_played_time\":640.5}");
}

TEST_F(GameCoordinatorTest, StartLevelRaisesTracksSendsThenReportsProgression) {
  InitWithTimes("{\"total_app_time\":10.0,\"total_played_time\":2.0}");
  // These two frames pass before the level starts, so they add 0.5 to the application time and
  // nothing to the played time.
  Frames(2);
  Coordinator->StartLevel(7);
  EXPECT_EQ(Journal, (std::vector<std::string>{
                         "life cycle 1",
                         "start_level {\"app_key\":\"tarn_hollow\",\"levelId\":7,\"total_app_time\":10.5,"
                         "\"total_played_time\":2.0}",
                     }));
  EXPECT_TRUE(Log.Contains(LogType::Plain, Colored("start_level = app_key : tarn_hollow, levelId : 7, "
                                                   "total_app_time : 10.5, total_played_time : 2")));
  ASSERT_EQ(Progressions().size(), 1u);
  EXPECT_EQ(Progressions()[0].Status, ProgressionStatus::Start);
  EXPECT_EQ(Progressions()[0].Progression, "Level_00007");
}

TEST_F(GameCoordinatorTest, EndLevelMapsTheResult) {
  struct Case {
    GameResultState Result;
    const char* Win;
    std::optional<ProgressionStatus> Progression;
  };
  // Only Lose counts as not won, so Undefined and even a value outside the named results are sent
  // as a win. The latter still sends its event but reports no progression.
  const Case cases[] = {
      {GameResultState::Win, "true", ProgressionStatus::Complete},
      {GameResultState::Lose, "false", ProgressionStatus::Fail},
      {GameResultState::Undefined, "true", ProgressionStatus::Undefined},
      {static_cast<GameResultState>(5), "true", std::nullopt},
  };
  InitWithTimes("{}");
  for (const Case& c : cases) {
    Journal.clear();
    // Progressions pile up across the cases, so each case is measured against the count before it.
    const std::size_t before = Progressions().size();
    Coordinator->EndLevel(GameReport(12, 0.0f, c.Result));
    // One life cycle change and one event, even though no level was started.
    ASSERT_EQ(Journal.size(), 2u);
    EXPECT_NE(Journal[1].find(std::string("\"win\":") + c.Win + ","), std::string::npos) << Journal[1];
    if (c.Progression) {
      ASSERT_EQ(Progressions().size(), before + 1);
      EXPECT_EQ(Progressions().back().Status, *c.Progression);
      EXPECT_EQ(Progressions().back().Progression, "Level_00012");
    } else {
      EXPECT_EQ(Progressions().size(), before);
    }
  }
}

TEST_F(GameCoordinatorTest, EndLevelWithoutStartSendsALevelTimeOfZero) {
  InitWithTimes("{}");
  Frames(4);
  Coordinator->EndLevel(GameReport(1, 0.0f, GameResultState::Lose));
  // Four frames give 1 second of application time. Played and level time stay at zero, since
  // neither runs until a level does.
  EXPECT_EQ(Journal.back(),
            "end_level {\"app_key\":\"tarn_hollow\",\"levelId\":1,\"win\":false,\"total_app_time\":1.0,"
            "\"total_played_time\":0.0,\"level_time\":0.0}");
}

TEST_F(GameCoordinatorTest, PauseTwiceRaisesSavesAndLogsTwice) {
  InitWithTimes("{}");
  Coordinator->StartLevel(1);
  Journal.clear();
  // StartLevel logs too, so its lines have to go before the count below.
  Log.Clear();
  Coordinator->PauseLevel();
  Coordinator->PauseLevel();
  EXPECT_EQ(Journal, (std::vector<std::string>{"life cycle 3", "life cycle 3"}));
  // Each pause writes two lines, first that the times were saved and then the pause itself. A
  // second pause is not recognised as a repeat and does everything again.
  EXPECT_EQ(Log.Count(LogType::Plain), 4u);
  EXPECT_EQ(Log.Lines(LogType::Plain)[1], Colored("pause_level"));
  EXPECT_EQ(Log.Lines(LogType::Plain)[3], Colored("pause_level"));
  EXPECT_NE(Log.Lines(LogType::Plain)[0].find("File saved at "), std::string::npos);
  EXPECT_EQ(Coordinator->GetLifeCycle(), LifeCycle::LevelPaused);
}

TEST_F(GameCoordinatorTest, ResumeWithoutPauseStartsLevelTimeCounting) {
  InitWithTimes("{}");
  Coordinator->ResumeLevel();
  // Resuming raises the same life cycle value as starting a level, and sends no event.
  EXPECT_EQ(Journal, std::vector<std::string>{"life cycle 1"});
  EXPECT_TRUE(Log.Contains(LogType::Plain, Colored("resume_level")));
  Frames(4);
  Coordinator->EndLevel(GameReport(2, 0.0f, GameResultState::Win));
  // The four frames since ResumeLevel count as 1 second, so resuming alone is enough to start the
  // level clock.
  EXPECT_NE(Journal.back().find("\"level_time\":1.0}"), std::string::npos) << Journal.back();
}

TEST_F(GameCoordinatorTest, AnErrorDuringInitLeavesTheStatusAtLoading) {
  RecordingSender::FailInitialize = true;
  EXPECT_THROW(Coordinator->Init(Config()), std::runtime_error);
  // The status is not rolled back on failure, so a caller that sees Loading cannot tell a failed
  // Init from one still running.
  EXPECT_EQ(Coordinator->GetStatus(), Status::Loading);
  EXPECT_EQ(Journal, std::vector<std::string>{"status 1"});
}

TEST_F(GameCoordinatorTest, ANullConfigurationChangesNothing) {
  EXPECT_THROW(Coordinator->Init(nullptr), ZNV::Kit::BaseKit::Utils::PreconditionException);
  // The check comes before the first status change, so listeners hear nothing of the refused call.
  EXPECT_EQ(Coordinator->GetStatus(), Status::Idle);
  EXPECT_TRUE(Journal.empty());
}

TEST_F(GameCoordinatorTest, AnIosRuntimeEnablesTrackingTransparency) {
  Device.Runtime = ZNV::Kit::BaseKit::RuntimeType::Ios;
  Coordinator->Init(Config());
  ASSERT_GE(Journal.size(), 3u);
  // The third entry, after the Loading status and the sender's initialization. Without iOS that
  // place holds application_start, so tracking is enabled before the first event goes out.
  EXPECT_EQ(Journal[2], "tracking transparency on");
}

TEST_F(GameCoordinatorTest, LevelOperationsNeedInitAndInitRunsOnce) {
  EXPECT_THROW(Coordinator->StartLevel(1), std::logic_error);
  EXPECT_THROW(Coordinator->PauseLevel(), std::logic_error);
  Coordinator->Init(Config());
  // The second call is refused without disturbing the running coordinator, which stays Ready.
  EXPECT_THROW(Coordinator->Init(Config()), std::logic_error);
  EXPECT_EQ(Coordinator->GetStatus(), Status::Ready);
}

// Needs no fixture, as the function is static and works from its argument alone.
TEST(GameCoordinatorNamesTest, ProgressionNamesHaveAtLeastFiveDigits) {
  EXPECT_EQ(GameCoordinatorImpl::ProgressionName(7), "Level_00007");
  EXPECT_EQ(GameCoordinatorImpl::ProgressionName(0), "Level_00000");
  EXPECT_EQ(GameCoordinatorImpl::ProgressionName(123456), "Level_123456");
  // The padding counts digits and not the sign, so -7 still gets five of them.
  EXPECT_EQ(GameCoordinatorImpl::ProgressionName(-7), "Level_-00007");
  // The smallest 32-bit integer has no positive counterpart in 32 bits, so a plain negation to get
  // its digits would overflow.
  EXPECT_EQ(GameCoordinatorImpl::ProgressionName(INT32_MIN), "Level_-2147483648");
}

}  // namespace
