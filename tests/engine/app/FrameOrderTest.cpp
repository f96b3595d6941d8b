// The frame's fixed order: the phases, and the modules inside each one whatever order they were made in.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/window/WindowRenderer.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// The expected frame, compared both with what the runtime reports and with what it does. The first
// test makes the real modules in several orders and reads FrameOrder(); the second puts probes
// into the slots and lets them and two behaviours write the same labels through the shared trace
// pointer while frames run. The last test covers two modules that claim one slot.
const std::vector<std::string> WholeFrame = {
    "Input: Input",
    "Input: AdvertisingId",
    "Input: PhysicsFrame",
    "Input: Audio",
    "Start",
    "FixedStep: FixedUpdate",
    "FixedStep: Physics",
    "Update",
    "Routines",
    "LateUpdate",
    "Tweens: Tweens",
    "Animation: Animation",
    "Particles: Particles",
    "Particles: Trails",
    "Network: Network",
    "Render: WindowRenderer",
    "EndOfFrame",
};

void MakeAdvertisingIdModule() {
  // Called for its side effect of making the module; it is given no runtime, so the current one
  // must already exist. The callback accepts whatever arguments come and ignores them.
  AdvertisingId::RequestAdvertisingIdentifierAsync([](auto&&...) {});
}

class FrameOrderTest : public TestSupport::EngineTest {};

TEST_F(FrameOrderTest, EveryModuleHasItsPlaceWhateverOrderTheyAreMadeIn) {
  using Maker = std::function<void(Engine::Runtime&)>;
  // The orders below index into this list, so moving an entry changes what they mean. PhysicsFrame
  // and Trails have no maker of their own, yet the expected frame names them, so making the others
  // has to bring them along.
  const std::vector<Maker> makers = {
      [](Engine::Runtime& r) { r.Module<InputSystem>(); },
      [](Engine::Runtime&) { MakeAdvertisingIdModule(); },
      [](Engine::Runtime& r) { r.Module<PhysicsWorld>(); },
      [](Engine::Runtime& r) { r.Module<TweenModule>(); },
      [](Engine::Runtime& r) { r.Module<AnimationModule>(); },
      [](Engine::Runtime& r) { r.Module<ParticleModule>(); },
      [](Engine::Runtime& r) { r.Module<RenderModule>(); },
      [](Engine::Runtime& r) { r.Module<Net::Network>(); },
      [](Engine::Runtime& r) { r.Module<WindowRenderer>(); },
      [](Engine::Runtime& r) { r.Module<Audio::AudioModule>(); },
  };
  // As listed, reversed, and the window's way (render model and renderer before the scene's modules).
  const std::vector<std::vector<std::size_t>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
      {6, 0, 8, 7, 9, 5, 2, 3, 1, 4},
  };
  for (const auto& order : orders) {
    // Destroys the old runtime first; assigning directly would build the new one while the old
    // still exists.
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(RuntimeOptions{});
    for (const std::size_t i : order) {
      makers[i](*Runtime);
    }
    EXPECT_EQ(Runtime->FrameOrder(), WholeFrame) << "made in order starting with " << order[0];
  }
}

// Stand-ins in the real modules' slots, each noting when it runs.
std::vector<std::string>* trace = nullptr;

// The label comes from the slot, not from the hook that was called, and every hook notes. A call
// in a wrong or additional phase therefore shows up as a misplaced or extra entry.
template <ModuleSlot S>
class Probe final : public RuntimeModule {
 public:
  explicit Probe(Engine::Runtime&) {}
  ModuleSlot Slot() const override { return S; }
  void OnInput() override { Note(); }
  void OnFixedStep(float) override { Note(); }
  void OnTweens() override { Note(); }
  void OnAnimation() override { Note(); }
  void OnParticles() override { Note(); }
  void OnNetwork() override { Note(); }
  void OnRender() override { Note(); }

 private:
  // Needs trace to point at a log before the first frame runs.
  static void Note() {
    trace->push_back(std::string(PhaseName(PhaseOf(S))) + ": " + std::string(SlotName(S)));
  }
};

class Doomed final : public Behaviour {
 protected:
  // Destroy is called during Update, but this note is expected after rendering, which shows that
  // the removal waits for the end of the frame.
  void OnDestroy() override { trace->push_back("EndOfFrame"); }
};

class Phases final : public Behaviour {
 public:
  GameObject* Victim = nullptr;

 protected:
  void Start() override {
    trace->push_back("Start");
    StartRoutine(Resume());
  }
  void FixedUpdate() override { trace->push_back("FixedStep: FixedUpdate"); }
  void Update() override {
    trace->push_back("Update");
    if (Time::FrameCount() == 2) {
      Destroy(*Victim);
    }
  }
  void LateUpdate() override { trace->push_back("LateUpdate"); }

 private:
  Routine Resume() {
    for (;;) {
      // Waiting comes before noting, so the frame that starts the routine logs nothing for it and
      // each later frame logs one entry.
      co_await NextFrame();
      trace->push_back("Routines");
    }
  }
};

TEST_F(FrameOrderTest, AFrameRunsThePhasesAndTheModulesInTheirOrder) {
  std::vector<std::string> log;
  trace = &log;
  // A 0.02 s frame takes exactly one fixed step.
  Runtime.reset();
  Runtime = std::make_unique<Engine::Runtime>(RuntimeOptions{true, 0.02, 1});
  // Made in exactly the reverse of the expected order, so a runtime that merely kept the order of
  // creation would fail.
  Runtime->Module<Probe<ModuleSlot::WindowRenderer>>();
  Runtime->Module<Probe<ModuleSlot::Network>>();
  Runtime->Module<Probe<ModuleSlot::Trails>>();
  Runtime->Module<Probe<ModuleSlot::Particles>>();
  Runtime->Module<Probe<ModuleSlot::Animation>>();
  Runtime->Module<Probe<ModuleSlot::Tweens>>();
  Runtime->Module<Probe<ModuleSlot::Physics>>();
  Runtime->Module<Probe<ModuleSlot::Audio>>();
  Runtime->Module<Probe<ModuleSlot::PhysicsFrame>>();
  Runtime->Module<Probe<ModuleSlot::AdvertisingId>>();
  Runtime->Module<Probe<ModuleSlot::Input>>();
  GameObject& victim = GameObject::Create("Victim");
  victim.AddComponent<Doomed>();
  GameObject::Create("Host").AddComponent<Phases>().Victim = &victim;
  Frames(1);
  std::vector<std::string> first = WholeFrame;
  std::erase(first, "Routines");  // the routine started in Start waits for the next frame
  // The victim is destroyed only in the second frame, so the first has 15 of the 17 entries.
  std::erase(first, "EndOfFrame");
  EXPECT_EQ(log, first);
  log.clear();
  Frames(1);
  std::vector<std::string> second = WholeFrame;
  // Start runs once, so the second frame has the other 16.
  std::erase(second, "Start");
  EXPECT_EQ(log, second);
  // The log is a local of this test, and the pointer would outlive it.
  trace = nullptr;
}

class OtherTweens final : public RuntimeModule {
 public:
  explicit OtherTweens(Engine::Runtime&) {}
  ModuleSlot Slot() const override { return ModuleSlot::Tweens; }
};

TEST_F(FrameOrderTest, TwoModulesInOneSlotAreRefused) {
  Runtime->Module<TweenModule>();
  EXPECT_THROW(Runtime->Module<OtherTweens>(), std::logic_error);
  // The refused module must not stay registered after the throw.
  EXPECT_EQ(Runtime->FindModule<OtherTweens>(), nullptr);
}

}  // namespace
