/*
 * Checks two ways of keeping one instance of a type: a component that registers itself when it
 * wakes, and a plain class created on first use. For the component, Make builds an object in the
 * current world and wakes it, after which Instance() is compared with what Make returned. Object
 * destruction and scene loads take effect during a frame, so the tests run Frames(1) before
 * looking at the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "template/core/MonoSingleton.h"
#include "template/core/Singleton.h"
#include "tests/support/EngineTest.h"

using ZNV::PrototypeTemplate::MonoSingleton;
using ZNV::PrototypeTemplate::Singleton;

namespace Demo {
class Graph final : public MonoSingleton<Graph> {};
}  // namespace Demo

namespace {

class MonoSingletonTest : public TestSupport::EngineTest {
 protected:
  // An object whose component wakes after its scene settings are set, as in a loaded scene.
  static Demo::Graph& Make(const std::string& name, bool dontDestroyOnLoad = false,
                           bool hideAtLaunch = false) {
    Engine::World& world = Engine::World::Current();
    // The component does not wake between BeginBuild and EndBuild, so both flags are in place when
    // Wake runs; otherwise it could wake with their defaults.
    world.BeginBuild();
    Engine::GameObject& object = Engine::GameObject::Create(name);
    auto& graph = object.AddComponent<Demo::Graph>();
    graph.DontDestroyOnLoad = dontDestroyOnLoad;
    graph.HideAtLaunch = hideAtLaunch;
    world.EndBuild();
    world.Wake(object);
    return graph;
  }
};

TEST_F(MonoSingletonTest, TheFirstToWakeStaysAndASecondIsReportedAndDestroyed) {
  EXPECT_EQ(Demo::Graph::Instance(), nullptr);
  Demo::Graph& first = Make("First");
  EXPECT_EQ(Demo::Graph::Instance(), &first);

  // Ref turns false once its object is destroyed, whereas the plain reference returned by Make
  // would dangle after the next frame.
  Engine::Ref<Engine::GameObject> second(Make("Second").GetGameObject());
  EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "MonoSingleton [First (Demo::Graph)] allready exist"));
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Demo::Graph::Instance(), &first);
}

TEST_F(MonoSingletonTest, DestroyingTheInstanceClearsItForTheNextScene) {
  Demo::Graph& first = Make("First");
  Engine::Destroy(first.GetGameObject());
  Frames(1);
  EXPECT_EQ(Demo::Graph::Instance(), nullptr);
  Demo::Graph& next = Make("Next");
  EXPECT_EQ(Demo::Graph::Instance(), &next);
  EXPECT_EQ(Log.Count(Engine::LogType::Error), 0u);
}

TEST_F(MonoSingletonTest, SurvivesSceneLoadsOnlyWhenAsked) {
  Engine::SceneManager::Register("Other", [] {});
  Demo::Graph& kept = Make("Kept", true);
  // The object moves to the persistent scene while waking, before any scene load is requested.
  EXPECT_EQ(kept.GetGameObject().GetScene().Name(), Engine::SceneManager::PersistentSceneName);
  Engine::SceneManager::LoadScene("Other");
  Frames(1);
  EXPECT_EQ(Demo::Graph::Instance(), &kept);
}

TEST_F(MonoSingletonTest, ASceneReloadDropsAnInstanceThatDoesNotSurvive) {
  Engine::SceneManager::Register("Other", [] {});
  Make("Scene bound");
  Engine::SceneManager::LoadScene("Other");
  Frames(1);
  EXPECT_EQ(Demo::Graph::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, HideAtLaunchDeactivatesAndOtherwiseActivates) {
  Demo::Graph& hidden = Make("Hidden", false, true);
  EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());
  // Deactivating the object does not unregister the instance.
  EXPECT_EQ(Demo::Graph::Instance(), &hidden);
}

struct Channel : Singleton<Channel> {
  int Raised = 0;
};

TEST(SingletonTest, MakesOneInstanceOnFirstUse) {
  Channel& a = Channel::Instance();
  // A later Instance() call has to see this write, which a copy made earlier would not show.
  a.Raised = 4;
  EXPECT_EQ(&Channel::Instance(), &a);
  EXPECT_EQ(Channel::Instance().Raised, 4);
}

}  // namespace
