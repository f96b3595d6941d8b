/*
 * Drives a small world frame by frame and checks when objects and components wake, run, go
 * inactive and disappear. Recorder components write their callbacks to one shared trace, while
 * other tests hang functions on the disable and destroy callbacks to create, reparent or destroy
 * objects in the middle of a teardown. An immediate destroy request hides its target from searches
 * at once, but handles stay valid until the end of the frame, so many checks come in pairs around
 * a call that advances frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// Points into the running fixture. It has to be set before a Recorder joins an active object,
// because Awake runs inside AddComponent and writes through it.
std::vector<std::string>* trace = nullptr;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label = "r") : Label(std::move(label)) {}
  std::string Label;
  int Updates = 0;
  int FixedUpdates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++FixedUpdates; }
  void Update() override {
    // Tests the old value and then raises it, so the trace gets one entry however many frames run,
    // while Updates goes on counting.
    if (Updates++ == 0) {
      Note("Update");
    }
  }
  void LateUpdate() override {
    // Update has already run in this frame, so the first LateUpdate sees a count of 1 and later
    // ones see more.
    if (Updates == 1) {
      Note("LateUpdate");
    }
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { trace->push_back(Label + "." + what); }
};

class ObjectLifecycleTest : public TestSupport::EngineTest {
 protected:
  ObjectLifecycleTest() { trace = &Trace; }
  ~ObjectLifecycleTest() override {
    // Components still alive at shutdown write their last callbacks through trace. The base
    // destructor runs only after Trace has been destroyed, so leaving the shutdown to it would let
    // them write into a dead vector.
    Runtime.reset();
    trace = nullptr;
  }
  std::vector<std::string> Trace;
};

TEST_F(ObjectLifecycleTest, CallbacksComeInFrameOrder) {
  GameObject& o = GameObject::Create("o");
  Recorder& r = o.AddComponent<Recorder>();
  EXPECT_EQ(Trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // The lambda captures nothing and reaches the trace through the global. Its closure is a
  // temporary that is gone after this statement, so captures would dangle once the coroutine
  // resumes.
  r.StartRoutine([]() -> Routine {
    for (;;) {
      co_await NextFrame();
      trace->push_back("routine");
    }
  }());
  Frames(1);
  // The routine waiting for the next frame resumes between Update and LateUpdate.
  EXPECT_EQ(Trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "routine",
                                             "r.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, FixedStepsFollowScaledTime) {
  Recorder& r = GameObject::Create("o").AddComponent<Recorder>();
  Frames(60);
  EXPECT_EQ(r.FixedUpdates, 50);
  Time::SetTimeScale(0.5f);
  Frames(60);
  // Half the time scale halves the steps of the next 60 frames from 50 to 25, so the total becomes
  // 50 + 25 = 75; a scale of zero then adds none.
  EXPECT_EQ(r.FixedUpdates, 75);
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_EQ(r.FixedUpdates, 75);
}

TEST_F(ObjectLifecycleTest, InactiveObjectsWakeWhenFirstShown) {
  GameObject& o = GameObject::Create("o");
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  Frames(2);
  // Not even Awake has run, so an inactive object puts off its waking and not just its updates.
  EXPECT_TRUE(Trace.empty());
  EXPECT_EQ(r.Updates, 0);
  o.SetActive(true);
  // Waking happens inside SetActive, before another frame runs, but Start still waits for the
  // frame.
  EXPECT_EQ(Trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(r.Updates, 1);
}

TEST_F(ObjectLifecycleTest, HidingAParentHidesItsChildren) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.GetTransform().SetParent(&parent.GetTransform());
  Recorder& r = child.AddComponent<Recorder>("child");
  Frames(1);
  Trace.clear();
  parent.SetActive(false);
  // The child's own flag is untouched; only the state it derives from its parent changes, and
  // OnDisable runs within the call.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(Trace, std::vector<std::string>{"child.OnDisable"});
  Frames(2);
  EXPECT_EQ(r.Updates, 1);
  parent.SetActive(true);
  // Showing the child again enables it without a second Awake.
  EXPECT_EQ(Trace, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(ObjectLifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Recorder>();
  Ref<GameObject> handle(o);
  Ref<Recorder> component(o.GetComponent<Recorder>());
  Destroy(o);
  // The request alone does not clear the handle; that happens when the object is removed.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(o.DestroyRequested());
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_EQ(handle.Get(), nullptr);
  // The arrow operator throws for a dead target where Get returns null.
  EXPECT_THROW((void)handle->Name(), MissingReferenceError);
  // The object asked to go still gets its whole frame, Start included, before the two closing
  // callbacks.
  EXPECT_EQ(Trace, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                             "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectLifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.GetTransform().SetParent(&parent.GetTransform());
  Ref<GameObject> childHandle(child);
  Destroy(parent);
  Frames(1);
  EXPECT_FALSE(childHandle);
  EXPECT_TRUE(Runtime->GetWorld().Objects().empty());
}

TEST_F(ObjectLifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& o = GameObject::Create("o");
  Ref<GameObject> handle(o);
  Destroy(o, 0.5f);
  // Checking after frame 29 and again after frame 31 leaves frame 30 open, where rounding in the
  // summed time could tip the result either way.
  Frames(29);
  EXPECT_TRUE(handle);
  Frames(2);
  EXPECT_FALSE(handle);
}

TEST_F(ObjectLifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = GameObject::Create("o");
  Recorder& r = o.AddComponent<Recorder>();
  Ref<Recorder> handle(r);
  Destroy(r);
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // The request covers the one component, so the transform stays and the object remains usable.
  EXPECT_NE(o.GetComponent<Transform>(), nullptr);
}

TEST_F(ObjectLifecycleTest, AnExceptionInACallbackEndsOnlyThatCallback) {
  class Thrower final : public Behaviour {
   protected:
    void Update() override { throw std::runtime_error("update broke"); }
  };
  GameObject::Create("a").AddComponent<Thrower>();
  Recorder& r = GameObject::Create("b").AddComponent<Recorder>();
  Frames(3);
  EXPECT_EQ(r.Updates, 3);
  // Three frames give three errors: the throwing component is not switched off, and the object
  // created after it is still updated each time.
  EXPECT_EQ(Log.Count(LogType::Error), 3u);
  EXPECT_TRUE(Log.Contains(LogType::Error, "update broke"));
}

TEST_F(ObjectLifecycleTest, PrefabTreeWakesAfterItIsBuilt) {
  class Finder final : public Behaviour {
   public:
    bool SawChild = false;

   protected:
    void Awake() override { SawChild = GetTransform().Find("Child") != nullptr; }
  };
  Prefab prefab("Thing", []() -> GameObject& {
    GameObject& root = GameObject::Create("Thing");
    // The component is added before the child exists, yet its Awake has to see the child. Waking
    // it right here, as AddComponent does on an ordinary active object, would leave SawChild
    // false.
    root.AddComponent<Finder>();
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    child.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    child.AddComponent<Recorder>("child");
    return root;
  });
  GameObject& parent = GameObject::Create("parent");
  parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject& thing = Instantiate(prefab, {1.0f, 2.0f, 3.0f}, Quaternion::Identity(), &parent.GetTransform());
  EXPECT_TRUE(thing.GetComponent<Finder>()->SawChild);
  EXPECT_EQ(Trace, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  // The position passed to Instantiate is a world position even when a parent is given. With the
  // parent at x = 10, a world x of 1 needs a local x of 1 - 10 = -9.
  EXPECT_EQ(thing.GetTransform().Position(), (Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(thing.GetTransform().LocalPosition(), (Vector3{-9.0f, 2.0f, 3.0f}));
  // The child's local y of 1 is added to the root's world y of 2, giving 3.
  EXPECT_EQ(thing.GetTransform().Find("Child")->Position(), (Vector3{1.0f, 3.0f, 3.0f}));
}

TEST_F(ObjectLifecycleTest, SceneLoadsKeepOnlyPersistentObjects) {
  SceneManager::Register("Level", [] { GameObject::Create("level object"); });
  GameObject& keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  GameObject& transient = GameObject::Create("transient");
  Ref<GameObject> keep(keeper);
  Ref<GameObject> drop(transient);
  SceneManager::LoadScene("Level");
  // LoadScene checks the name and notes the wish; the objects of the old scene live on until the
  // frame runs.
  EXPECT_TRUE(drop);
  Frames(1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_NE(GameObject::Find("level object"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Level");
  // DontDestroyOnLoad puts the object in a scene of its own, which the load does not empty.
  EXPECT_EQ(keeper.GetScene().Name(), SceneManager::PersistentSceneName);
  // An unknown name is reported inside the call and not at the end of the frame.
  EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::out_of_range);
}

TEST_F(ObjectLifecycleTest, FindObjectsOfTypeSkipsHiddenObjects) {
  GameObject::Create("a").AddComponent<Recorder>("a");
  GameObject& b = GameObject::Create("b");
  b.AddComponent<Recorder>("b");
  b.SetActive(false);
  const auto found = FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Label, "a");
  // Passing true includes components on inactive objects.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(ObjectLifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  GameObject& parent = GameObject::Create("parent");
  parent.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  GameObject& a = GameObject::Create("a");
  a.GetTransform().SetPosition({5.0f, 0.0f, 2.0f});
  // Without a second argument the world pose is kept and the local one is worked out anew.
  a.GetTransform().SetParent(&parent.GetTransform());
  const Vector3 kept = a.GetTransform().Position();
  EXPECT_NEAR(kept.x, 5.0f, 1e-5f);
  EXPECT_NEAR(kept.z, 2.0f, 1e-5f);
  // Turned 90 degrees about y, the parent's +x points along world -z.
  EXPECT_NEAR(a.GetTransform().LocalPosition().x, -2.0f, 1e-5f);

  GameObject& b = GameObject::Create("b");
  b.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  // Passing false keeps the local pose, so the object moves in the world: local x of 1 becomes
  // world z of -1 under the turned parent, and x becomes the parent's 5.
  b.GetTransform().SetParent(&parent.GetTransform(), false);
  const Vector3 moved = b.GetTransform().Position();
  EXPECT_NEAR(moved.x, 5.0f, 1e-5f);
  EXPECT_NEAR(moved.z, -1.0f, 1e-5f);
  // b is already a child of parent, so this would close a loop in the hierarchy.
  EXPECT_THROW(parent.GetTransform().SetParent(&b.GetTransform()), std::invalid_argument);
}

}  // namespace

namespace {

using namespace Engine;

// Runs a callback from OnDisable or OnDestroy: what scene unloads and teardown must survive.
class OnTeardown final : public Behaviour {
 public:
  // An unset function is skipped. A set one receives the component itself, so a lambda can reach
  // its object without capturing it.
  std::function<void(OnTeardown&)> Disable;
  std::function<void(OnTeardown&)> Destroyed;

 protected:
  void OnDisable() override {
    if (Disable) {
      Disable(*this);
    }
  }
  void OnDestroy() override {
    if (Destroyed) {
      Destroyed(*this);
    }
  }
};

class TeardownTest : public TestSupport::EngineTest {};

TEST_F(TeardownTest, ADestroyAskedForDuringAnUnloadOfItsTargetIsDropped) {
  SceneManager::Register("A", [] {
    GameObject& b = GameObject::Create("b");
    OnTeardown& a = GameObject::Create("a").AddComponent<OnTeardown>();
    // Holds a Ref rather than a plain reference, since b may already be gone when the callback
    // runs; Get then gives null and no request is made.
    a.Destroyed = [target = Ref<GameObject>(b)](OnTeardown&) {
      if (GameObject* o = target.Get()) {
        Destroy(*o);
      }
    };
  });
  SceneManager::Register("B", [] {});
  SceneManager::LoadScene("A");
  Frames(1);
  SceneManager::LoadScene("B");
  // The second frame gives a request left over from the unload a chance to act on an object that
  // no longer exists.
  Frames(2);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "B");
}

TEST_F(TeardownTest, ObjectsMadeWhileAScenePassesAwayLandInTheNextOne) {
  SceneManager::Register("A", [] {
    GameObject::Create("a").AddComponent<OnTeardown>().Destroyed = [](OnTeardown&) {
      GameObject::Create("made during unload");
    };
  });
  SceneManager::Register("B", [] {});
  SceneManager::LoadScene("A");
  Frames(1);
  SceneManager::LoadScene("B");
  Frames(1);
  GameObject* made = GameObject::Find("made during unload");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetScene().Name(), "B");
  // Each object has one transform, so a count of 1 shows that the old object is gone and that the
  // callback made one new object.
  EXPECT_EQ(FindObjectsOfType<Transform>().size(), 1u);
}

TEST_F(TeardownTest, AChildAddedToADyingTreeGoesWithIt) {
  GameObject& root = GameObject::Create("root");
  OnTeardown& hook = GameObject::Create("child").AddComponent<OnTeardown>();
  hook.GetTransform().SetParent(&root.GetTransform());
  Ref<GameObject> late;
  hook.Destroyed = [&late, &root](OnTeardown&) {
    GameObject& extra = GameObject::Create("late");
    // Runs while the tree is already being destroyed, so root must still exist here to take a
    // child.
    extra.GetTransform().SetParent(&root.GetTransform());
    late = Ref<GameObject>(extra);
  };
  Destroy(root);
  Frames(1);
  // A Ref that was not assigned would test false too; the life token proves that the callback ran
  // and that the late object existed.
  EXPECT_TRUE(late.LifeToken() != nullptr);
  EXPECT_FALSE(late);
  EXPECT_TRUE(Runtime->GetWorld().Objects().empty());
}

TEST_F(TeardownTest, CallbacksAtShutdownStillReachTheWorld) {
  OnTeardown& hook = GameObject::Create("o").AddComponent<OnTeardown>();
  bool reached = false;
  hook.Disable = [&reached](OnTeardown& self) {
    self.StopAllRoutines();
    Destroy(self.GetGameObject());
    // Destroy marks the object at once, so the search right after it must find nothing, even while
    // the runtime is shutting down.
    reached = GameObject::Find("o") == nullptr;
  };
  Runtime.reset();
  EXPECT_TRUE(reached);
}

}  // namespace

namespace {

using namespace Engine;

class Marker final : public Behaviour {};

// How the probed object comes to be (or not to be) in a tree waiting for its destruction.
struct DoomCase {
  const char* Name;
  // Receives two unrelated objects that are already awake. The lookups are checked as soon as it
  // returns, with no frame in between.
  std::function<void(GameObject& level, GameObject& probe)> Arrange;
  // Holds for both halves of the test: the lookups straight after Arrange and the handle after the
  // frame.
  bool Gone;
};

void PrintTo(const DoomCase& c, std::ostream* out) {
  *out << c.Name;
}

class DoomedTreeTest : public TestSupport::EngineTest, public ::testing::WithParamInterface<DoomCase> {};

TEST_P(DoomedTreeTest, LookUpsSeeTheTreeGoneAtOnce) {
  const DoomCase& c = GetParam();
  GameObject& level = GameObject::Create("Level");
  GameObject& probe = GameObject::Create("Probe");
  probe.SetTag("Probed");
  Marker& marker = probe.AddComponent<Marker>();
  const Ref<GameObject> handle(probe);
  c.Arrange(level, probe);

  // These checks come before the frame, when the probe still exists in either case, so they see
  // the mark and not the removal.
  EXPECT_EQ(GameObject::Find("Probe"), c.Gone ? nullptr : &probe);
  EXPECT_EQ(GameObject::FindWithTag("Probed"), c.Gone ? nullptr : &probe);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Probed").size(), c.Gone ? 0u : 1u);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), c.Gone ? 0u : 1u);
  EXPECT_EQ(probe.DestroyRequested(), c.Gone);
  // The mark reaches the components of a doomed object as well as its children.
  EXPECT_EQ(marker.DestroyRequested(), c.Gone);
  Frames(1);
  // What the lookups announced has to match what the end of the frame does.
  EXPECT_EQ(static_cast<bool>(handle), !c.Gone);
}

void Adopt(GameObject& parent, GameObject& child) {
  child.GetTransform().SetParent(&parent.GetTransform());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoomedTreeTest,
    ::testing::Values(DoomCase{"ItselfDestroyed", [](GameObject&, GameObject& probe) { Destroy(probe); },
                               true},
                      DoomCase{"ChildOfADestroyedObject",
                               [](GameObject& level, GameObject& probe) {
                                 Adopt(level, probe);
                                 Destroy(level);
                               },
                               true},
                      DoomCase{"GrandchildOfADestroyedObject",
                               [](GameObject& level, GameObject& probe) {
                                 GameObject& middle = GameObject::Create("Middle");
                                 Adopt(level, middle);
                                 Adopt(middle, probe);
                                 Destroy(level);
                               },
                               true},
                      DoomCase{"ParentedIntoADyingTreeLater",
                               [](GameObject& level, GameObject& probe) {
                                 GameObject& middle = GameObject::Create("Middle");
                                 Adopt(level, middle);
                                 Destroy(level);
                                 // The tree is marked before the probe joins it, and the marked
                                 // object is two levels up, so the state cannot be fixed at the
                                 // time of the request.
                                 Adopt(middle, probe);
                               },
                               true},
                      DoomCase{"MovedOutOfADyingTree",
                               [](GameObject& level, GameObject& probe) {
                                 GameObject& middle = GameObject::Create("Middle");
                                 Adopt(level, middle);
                                 Adopt(middle, probe);
                                 Destroy(level);
                                 // A null parent makes the probe a root. Its doom came from level
                                 // alone, so leaving the tree lifts it.
                                 probe.GetTransform().SetParent(nullptr);
                               },
                               false},
                      DoomCase{"DestroyedAgainAfterMovingOut",
                               [](GameObject& level, GameObject& probe) {
                                 Adopt(level, probe);
                                 Destroy(probe);
                                 Destroy(level);
                                 // The probe also has a request of its own, which leaving the tree
                                 // does not lift.
                                 probe.GetTransform().SetParent(nullptr);
                               },
                               true},
                      DoomCase{"ParentDestroyedLaterInGameTime",
                               [](GameObject& level, GameObject& probe) {
                                 Adopt(level, probe);
                                 // A delayed request marks nothing until its time has come, and
                                 // the single frame that follows is well short of one second.
                                 Destroy(level, 1.0f);
                               },
                               false}),
    [](const ::testing::TestParamInfo<DoomCase>& info) { return std::string(info.param.Name); });

// The fixture from further up is visible here because unnamed namespaces in one source file are
// the same namespace.
TEST_F(ObjectLifecycleTest, AComponentWaitingForDestructionLeavesTheTypeLookUp) {
  GameObject& o = GameObject::Create("o");
  Marker& doomed = o.AddComponent<Marker>();
  Marker& kept = o.AddComponent<Marker>();
  Destroy(doomed);
  EXPECT_TRUE(doomed.DestroyRequested());
  EXPECT_FALSE(o.DestroyRequested());
  // The mark spreads downwards and not up: the component is left out of the search while its
  // object and its sibling stay.
  EXPECT_EQ(FindObjectsOfType<Marker>(), std::vector<Marker*>{&kept});
  EXPECT_EQ(GameObject::Find("o"), &o);
}

}  // namespace
