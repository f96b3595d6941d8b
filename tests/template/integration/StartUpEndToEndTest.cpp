// A headless first scene with the template graph and a small start-up component, against a loopback
// event server: application start, the advertising id and a level end reach the event endpoint, and the
// session endpoint is pinged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "kits/base_kit/devices/InstallationIdProvider.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "template/core/EventKitConfig.h"
#include "template/core/TemplateGraph.h"
#include "tests/support/NetworkTest.h"

namespace {

using namespace ZNV::PrototypeTemplate;
using ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour;

// What the game's start-up does: the graph, then the coordinator with the prototype configuration; then,
// two seconds later, the end of a won level 3.
class StartUp final : public Engine::Behaviour {
 public:
  // Filled in order of arrival, so a test can check the whole sequence and not just the final
  // state.
  std::vector<GameCoordinatorInitializationStatus> Statuses;
  bool LevelEnded = false;

 protected:
  void Start() override {
    TemplateGraph::Init();
    IGameCoordinator& coordinator = TemplateGraph::GameCoordinator();
    // Subscribing has to come before Init: Init starts the loading, and a later subscriber could
    // miss the Loading status. The graph in turn must be initialized before the coordinator is
    // fetched from it.
    coordinator.OnStatusChanged().Subscribe(this, &StartUp::OnStatusChanged);
    coordinator.Init(EventKitConfig::GetPrototypeConfig(this, &TemplateGraph::DeviceManager(),
                                                        &TemplateGraph::MarketDistributionBehaviour(),
                                                        "tarn_hollow", "1234567890"));
    StartRoutine(EndLevelLater(this));
  }

 private:
  void OnStatusChanged(GameCoordinatorInitializationStatus status) { Statuses.push_back(status); }

  // A static coroutine has no this, so the component is passed in; the pointer is kept in the
  // coroutine's frame across the wait.
  static Engine::Routine EndLevelLater(StartUp* self) {
    co_await Engine::WaitForSeconds(2.0f);
    TemplateGraph::GameCoordinator().EndLevel(GameReport(3, 150.0f, GameResultState::Win));
    // Set after EndLevel has returned, so a test that sees the flag knows the report was already
    // handed over.
    self->LevelEnded = true;
  }
};

class StartUpEndToEndTest : public TestSupport::NetworkTest {
 protected:
  StartUpEndToEndTest() {
    // Both regional names lead to the same path, so the tests do not depend on which of them the
    // configuration picks. The constructor sets them before a test adds the StartUp component that
    // leads to their use.
    for (const char* name : {"EventsUrlDevWw", "EventsUrlDevCn"}) {
      Engine::BuildSettings::Override(name, Server.Url("/ev"));
    }
    Engine::BuildSettings::Override("SessionUrlDev", Server.Url("/ping"));
  }

  // Every event the endpoint received, in order.
  std::vector<nlohmann::json> ReceivedEvents() const {
    // A request carries a batch of events, so the batches are flattened: two requests with one and
    // two events give three entries. A body that is not JSON or has no "events" member throws and
    // fails the test.
    std::vector<nlohmann::json> events;
    for (const TestSupport::ReceivedRequest& request : Server.Received("/ev")) {
      const nlohmann::json body = nlohmann::json::parse(request.Body);
      for (const nlohmann::json& event : body.at("events")) {
        events.push_back(event);
      }
    }
    return events;
  }
  // Returns a copy of the first match, so the result stays valid after the vector is gone; later
  // events of the same type are ignored.
  static std::optional<nlohmann::json> Find(const std::vector<nlohmann::json>& events,
                                            const std::string& type) {
    for (const nlohmann::json& event : events) {
      if (event.at("event_type") == type) {
        return event;
      }
    }
    return std::nullopt;
  }
};

TEST_F(StartUpEndToEndTest, TheServerReceivesTheStartTheAdvertisingIdAndTheLevelEnd) {
  Engine::GameObject& scene = Engine::GameObject::Create("Application");
  auto& market = scene.AddComponent<MarketDistributionBehaviour>();
  // The graph has to be in the scene and hold its market behaviour before StartUp is added,
  // because StartUp's Start initializes the graph and takes that behaviour from it.
  scene.AddComponent<TemplateGraph>().SetMarketDistributionBehaviour(&market);
  StartUp& startUp = Engine::GameObject::Create("StartUp").AddComponent<StartUp>();

  // LevelEnded alone is not enough, since the event still has to travel to the server after
  // EndLevel returns. The flag is tested first, so the received bodies are parsed only once the
  // level has ended. After 600 steps without success the test stops here.
  ASSERT_TRUE(
      StepUntil([&] { return startUp.LevelEnded && Find(ReceivedEvents(), "end_level").has_value(); }, 600));
  EXPECT_EQ(startUp.Statuses,
            (std::vector<GameCoordinatorInitializationStatus>{GameCoordinatorInitializationStatus::Loading,
                                                              GameCoordinatorInitializationStatus::Ready}));

  const std::string installationId = ZNV::Kit::BaseKit::InstallationIdProvider().GetInstallationId();
  const std::vector<nlohmann::json> events = ReceivedEvents();
  const auto start = Find(events, "application_start");
  const auto advertising = Find(events, "advertising_id");
  const auto end = Find(events, "end_level");
  // This has to be an ASSERT: the lines below dereference the three optionals, which is undefined
  // for an empty one.
  ASSERT_TRUE(start && advertising && end);
  EXPECT_EQ(advertising->at("value"), Engine::AdvertisingId::StableId());
  for (const nlohmann::json* event : {&*start, &*advertising, &*end}) {
    EXPECT_EQ(event->at("installation_id"), installationId);
  }

  // The payloads are the coordinator's JSON texts, members in their order.
  const std::string startValue = start->at("value");
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the text has this prefix. The prefix stops before the time, whose digits are not fixed.
  // Comparing text and not parsed JSON is what checks the order of the members.
  EXPECT_EQ(startValue.rfind("{\"app_key\":\"tarn_hollow\",\"total_app_time\":", 0), 0u) << startValue;
  const std::string endValue = end->at("value");
  EXPECT_EQ(endValue.rfind("{\"app_key\":\"tarn_hollow\",\"levelId\":3,\"win\":true,\"total_app_time\":", 0),
            0u)
      << endValue;
  // The event's value is a string that itself holds JSON, so it needs a second parse.
  const nlohmann::json endPayload = nlohmann::json::parse(endValue);
  // The level ends two seconds after start-up; the tolerance leaves room for the steps in which
  // time advances. StartUp ends the level without having started one, and the two other times are
  // expected to be 0.
  EXPECT_NEAR(endPayload.at("total_app_time").get<double>(), 2.0, 0.05);
  EXPECT_EQ(endPayload.at("total_played_time").get<double>(), 0.0);
  EXPECT_EQ(endPayload.at("level_time").get<double>(), 0.0);

  // The headers are checked on each request to this path, whatever events it carried.
  for (const TestSupport::ReceivedRequest& request : Server.Received("/ev")) {
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("X-APP-ID"), Engine::Application::Identifier());
    EXPECT_EQ(request.Header("X-Device-Type"), "android");
    EXPECT_EQ(request.Header("X-App-Version"), Engine::Application::Version());
    EXPECT_EQ(request.Header("X-App-Key"), Engine::BuildSettings::Get("AppKeyAndroidWw"));
    EXPECT_EQ(request.Header("User-Agent"),
              Engine::Application::Identifier() + "-android-" + Engine::Application::Version());
  }

  // The analytics SDK saw the completed level.
  const auto& progressions = Engine::AnalyticsSdk::Current().ProgressionEvents();
  // The size is asserted first because the next lines index the first element. The level number is
  // padded to five digits, so level 3 becomes Level_00003.
  ASSERT_EQ(progressions.size(), 1u);
  EXPECT_EQ(progressions[0].Status, Engine::ProgressionStatus::Complete);
  EXPECT_EQ(progressions[0].Progression, "Level_00003");
}

TEST_F(StartUpEndToEndTest, TheSessionEndpointIsPingedEveryTenSeconds) {
  Engine::GameObject& scene = Engine::GameObject::Create("Application");
  auto& market = scene.AddComponent<MarketDistributionBehaviour>();
  scene.AddComponent<TemplateGraph>().SetMarketDistributionBehaviour(&market);
  // Nothing in this test starts the pinging directly; it has to follow from the coordinator's Init
  // in StartUp.
  Engine::GameObject::Create("StartUp").AddComponent<StartUp>();

  Steps(2);
  ASSERT_EQ(Server.Count("/ping"), 1u);
  // The two stops bracket the ten-second mark: at 9.9 the first ping must still be alone, and by
  // 10.2 the second must have arrived. The level end at two seconds falls in between and must not
  // cause a ping.
  StepToTime(9.9);
  EXPECT_EQ(Server.Count("/ping"), 1u);
  StepToTime(10.2);
  EXPECT_EQ(Server.Count("/ping"), 2u);

  const std::string installationId = ZNV::Kit::BaseKit::InstallationIdProvider().GetInstallationId();
  for (const TestSupport::ReceivedRequest& ping : Server.Received("/ping")) {
    EXPECT_EQ(ping.Method, "POST");
    EXPECT_EQ(ping.Body, "");
    EXPECT_EQ(ping.Header("X-Installation-Id"), installationId);
    EXPECT_EQ(ping.Header("X-Server-App-Key"), Engine::BuildSettings::Get("XAppID"));
    EXPECT_EQ(ping.Header("X-Device-Type"), "android");
    EXPECT_EQ(ping.Header("X-App-Version"), Engine::Application::Version());
    // Only the header's presence is checked, not its value.
    EXPECT_TRUE(ping.HasHeader("X-Sdk-Version"));
  }
}

}  // namespace
