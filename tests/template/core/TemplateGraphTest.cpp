/*
 * Drives the static interface of TemplateGraph through the life of its component: waking registers
 * a graph, Init makes its services reachable, and destruction ends the registration. Each test
 * builds graphs on fresh game objects, calls the static functions, and compares the text of the
 * exception they throw, which tells an absent graph from one that woke but was not initialised.
 * Where timing matters, the tests step whole frames, because a requested destroy takes effect only
 * at the end of a frame.
 */
#include "template/core/TemplateGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "kits/base_kit/market_distributions/MarketDistributionBehaviour.h"
#include "tests/support/EngineTest.h"

namespace {

using ZNV::Kit::BaseKit::MarketDistributions::MarketDistributionBehaviour;
using ZNV::PrototypeTemplate::GameCoordinatorInitializationStatus;
using ZNV::PrototypeTemplate::TemplateGraph;

// Turns a thrown logic_error into its text so that it can be compared as a string. Any other
// exception type passes through and fails the calling test.
std::string Failure(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "<no failure>";
}

class TemplateGraphTest : public TestSupport::EngineTest {
 protected:
  // The graph wakes inside AddComponent: a test below reads the new frame rate without running a
  // frame. The market reference therefore arrives after waking, but before Init, which throws
  // without it.
  static TemplateGraph& MakeGraph(const std::string& name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    auto& market = object.AddComponent<MarketDistributionBehaviour>();
    auto& graph = object.AddComponent<TemplateGraph>();
    graph.SetMarketDistributionBehaviour(&market);
    return graph;
  }
};

TEST_F(TemplateGraphTest, NothingIsReachableBeforeAGraphWakes) {
  EXPECT_EQ(Failure([] { TemplateGraph::Get(); }), TemplateGraph::NotInstantiatedMessage);
  EXPECT_EQ(Failure([] { TemplateGraph::Init(); }), TemplateGraph::NotInstantiatedMessage);
  // The checks above compare with the constant alone, so this one fixes its wording.
  EXPECT_EQ(std::string(TemplateGraph::NotInstantiatedMessage),
            "TemplateGraph not instanciated. The TemplateGraph must be attached to a game object of the very "
            "first scene of the app.");
}

// A graph has woken here, so the failure is about readiness and no longer about a missing graph.
TEST_F(TemplateGraphTest, AccessorsFailUntilInit) {
  MakeGraph("Graph");
  EXPECT_EQ(Failure([] { TemplateGraph::GameCoordinator(); }),
            "TemplateGraph not ready. You should init the TemplateGraph first.");
  EXPECT_EQ(Failure([] { TemplateGraph::DeviceManager(); }), TemplateGraph::NotReadyMessage);
}

TEST_F(TemplateGraphTest, InitBuildsTheServicesOnce) {
  TemplateGraph& graph = MakeGraph("Graph");
  TemplateGraph::Init();
  EXPECT_EQ(&TemplateGraph::Get(), &graph);
  EXPECT_EQ(TemplateGraph::GameCoordinator().GetStatus(), GameCoordinatorInitializationStatus::Idle);
  EXPECT_EQ(TemplateGraph::DeviceManager().GetRuntimeType(), ZNV::Kit::BaseKit::RuntimeType::Android);
  EXPECT_EQ(&TemplateGraph::MarketDistributionBehaviour(), graph.GetComponent<MarketDistributionBehaviour>());
  // Keeps the address, to show that the refused second Init leaves the first coordinator in place.
  ZNV::PrototypeTemplate::IGameCoordinator* first = &TemplateGraph::GameCoordinator();
  EXPECT_EQ(Failure([] { TemplateGraph::Init(); }), "TemplateGraph already Init");
  EXPECT_EQ(&TemplateGraph::GameCoordinator(), first);
}

TEST_F(TemplateGraphTest, TheFirstToWakeStaysSurvivesSceneLoadsAndSetsTheFrameRate) {
  Engine::SceneManager::Register("Next", [] {});
  TemplateGraph& first = MakeGraph("First");
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  // The Ref tests false once its object is gone, so the duplicate can be checked after its
  // destruction, where a plain reference would dangle.
  Engine::Ref<Engine::GameObject> second(MakeGraph("Second").GetGameObject());
  Frames(1);
  EXPECT_FALSE(second);
  TemplateGraph::Init();
  // Loading another scene would take an ordinary object with it; the graph survives because it
  // sits in the persistent scene.
  Engine::SceneManager::LoadScene("Next");
  Frames(1);
  EXPECT_EQ(&TemplateGraph::Get(), &first);
  EXPECT_EQ(first.GetGameObject().GetScene().Name(), Engine::SceneManager::PersistentSceneName);
}

// Asks for the destruction of ToDestroy in its first Update, and reads Get() in every Update and
// LateUpdate: "graph" when it returns Expected, otherwise its failure.
class GraphReader final : public Engine::Behaviour {
 public:
  Engine::Object* ToDestroy = nullptr;
  const TemplateGraph* Expected = nullptr;
  std::vector<std::string> Reads;

 protected:
  void Update() override {
    if (ToDestroy != nullptr) {
      // The exchange clears the pointer before the call, so later Updates do not ask again for an
      // object that may no longer exist.
      Engine::Destroy(*std::exchange(ToDestroy, nullptr));
    }
    Read();
  }
  void LateUpdate() override { Read(); }

 private:
  void Read() {
    const TemplateGraph* found = nullptr;
    const std::string failure = Failure([&] { found = &TemplateGraph::Get(); });
    Reads.push_back(found == nullptr ? failure : found == Expected ? "graph" : "another graph");
  }
};

TEST_F(TemplateGraphTest, AGraphWhoseDestroyIsPendingIsStillReturnedUntilTheEndOfThatFrame) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
    TemplateGraph& graph = MakeGraph("Graph");
    TemplateGraph::Init();
    auto& reader = Engine::GameObject::Create("Reader").AddComponent<GraphReader>();
    reader.Expected = &graph;
    // The cast gives both branches one pointer type; a GameObject pointer and a TemplateGraph
    // pointer have no common type of their own.
    reader.ToDestroy = wholeObject ? static_cast<Engine::Object*>(&graph.GetGameObject()) : &graph;
    // Update requests the destroy and then reads, and LateUpdate reads again, so this frame adds
    // two entries. The next frame adds two failures, four entries in all.
    Frames(1);
    EXPECT_EQ(reader.Reads, (std::vector<std::string>{"graph", "graph"})) << "the frame of the request";
    Frames(1);
    EXPECT_EQ(reader.Reads, (std::vector<std::string>{"graph", "graph", TemplateGraph::NotInstantiatedMessage,
                                                      TemplateGraph::NotInstantiatedMessage}))
        << "the frame after";
    EXPECT_EQ(Failure([] { TemplateGraph::GameCoordinator(); }), TemplateGraph::NotInstantiatedMessage);

    // A graph made afterwards registers afresh and must be initialised again.
    TemplateGraph& again = MakeGraph("Again");
    // The "not ready" text shows that the new graph is registered; an unregistered one would give
    // the "not instantiated" text.
    EXPECT_EQ(Failure([] { TemplateGraph::Get(); }), TemplateGraph::NotReadyMessage);
    TemplateGraph::Init();
    EXPECT_EQ(&TemplateGraph::Get(), &again);
    // Both objects go before the next pass, which would otherwise find a graph still registered
    // and lose its own as a duplicate.
    Engine::Destroy(reader.GetGameObject());
    Engine::Destroy(again.GetGameObject());
    Frames(1);
  }
}

TEST_F(TemplateGraphTest, AGraphThatWakesWhileTheRegisteredOneAwaitsItsDestroyIsASecondOne) {
  TemplateGraph& graph = MakeGraph("Graph");
  TemplateGraph::Init();
  Engine::Destroy(graph.GetGameObject());
  // Waking does not look at the pending destroy: the old graph still holds the registration, so
  // the late one is removed as a duplicate. After the frame neither is left, which means a
  // replacement must be made only once the old graph is gone.
  Engine::Ref<Engine::GameObject> late(MakeGraph("Late").GetGameObject());
  EXPECT_EQ(&TemplateGraph::Get(), &graph);
  Frames(1);
  EXPECT_FALSE(late);
  EXPECT_EQ(Failure([] { TemplateGraph::Get(); }), TemplateGraph::NotInstantiatedMessage);
}

TEST_F(TemplateGraphTest, InitNeedsTheStoreDistributionComponent) {
  Engine::GameObject::Create("Graph").AddComponent<TemplateGraph>();
  EXPECT_THROW(TemplateGraph::Init(), std::logic_error);
  // A failed Init keeps the graph registered but not ready.
  EXPECT_EQ(Failure([] { TemplateGraph::Get(); }), TemplateGraph::NotReadyMessage);
}

}  // namespace
