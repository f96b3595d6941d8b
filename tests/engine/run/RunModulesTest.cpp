/*
 * Checks the container that holds one module per type for the length of a run. A living RunModules
 * is the current one and blocks a second. Get makes a missing module, Find only looks, and Emplace
 * makes one with arguments but refuses a type that is already there. Modules that report a slot
 * are also listed in slot order for the frame.
 */
#include "engine/run/RunModules.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::ModuleSlot;
using Engine::RunModules;
using Engine::RuntimeModule;

// Notes its own end, and what it could still look up then.
struct Noted {
  explicit Noted(std::string name, std::vector<std::string>& ends) : Name(std::move(name)), Ends(ends) {}
  ~Noted() { Ends.push_back(Name); }
  std::string Name;
  std::vector<std::string>& Ends;
};
// First and Second differ in type alone, because modules are looked up by type.
struct First : Noted {
  using Noted::Noted;
};
struct Second : Noted {
  using Noted::Noted;
};

struct Counter {
  int Value = 0;
};

// Made with the modules, it takes another module on its way.
struct NeedsCounter {
  // Runs inside Get<NeedsCounter>, so Get has to cope with being called again while it is making a
  // module.
  explicit NeedsCounter(RunModules& modules) : Seen(modules.Get<Counter>().Value) {}
  int Seen;
};

// Gives each slot its own module type, so one run can hold several of them.
template <ModuleSlot S>
struct InSlot final : RuntimeModule {
  ModuleSlot Slot() const override { return S; }
};

TEST(RunModulesTest, OneRunAtATimeAndNoneOutsideIt) {
  EXPECT_EQ(RunModules::CurrentOrNull(), nullptr);
  EXPECT_THROW(RunModules::Current(), std::logic_error);
  {
    RunModules run;
    EXPECT_EQ(&RunModules::Current(), &run);
    // A constructor that throws gets no destructor call, so the refused object must not have
    // touched the current pointer.
    EXPECT_THROW(RunModules second, std::logic_error);
    EXPECT_EQ(&RunModules::Current(), &run) << "a refused second run leaves the first current";
  }
  EXPECT_EQ(RunModules::CurrentOrNull(), nullptr);
}

TEST(RunModulesTest, ModulesAreMadeOnFirstUseAndKeptForTheRun) {
  RunModules run;
  EXPECT_EQ(run.Find<Counter>(), nullptr);
  run.Get<Counter>().Value = 4;
  EXPECT_EQ(run.Get<Counter>().Value, 4);
  EXPECT_EQ(run.Get<NeedsCounter>().Seen, 4);
  EXPECT_THROW(run.Emplace<Counter>(), std::logic_error);
  run.Remove<Counter>();
  EXPECT_EQ(run.Find<Counter>(), nullptr);
  // Zero and not 4: after the removal, Get makes a fresh Counter.
  EXPECT_EQ(run.Get<Counter>().Value, 0);
}

TEST(RunModulesTest, ModulesEndNewestFirstAndANewRunStartsWithout) {
  std::vector<std::string> ends;
  {
    RunModules run;
    run.Emplace<First>("first", ends);
    run.Emplace<Second>("second", ends);
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"second", "first"}));
  RunModules next;
  EXPECT_EQ(next.Find<First>(), nullptr);
  EXPECT_EQ(next.Find<Second>(), nullptr);
}

TEST(RunModulesTest, FrameModulesKeepSlotOrderWhateverOrderTheyCameIn) {
  RunModules run;
  auto& physics = run.Get<InSlot<ModuleSlot::Physics>>();
  auto& input = run.Get<InSlot<ModuleSlot::Input>>();
  // A module in slot None is kept by the run but does not appear in FrameModules.
  run.Get<InSlot<ModuleSlot::None>>();
  auto& network = run.Get<InSlot<ModuleSlot::Network>>();
  EXPECT_EQ(run.FrameModules(), (std::vector<RuntimeModule*>{&input, &physics, &network}));
  run.Remove<InSlot<ModuleSlot::Physics>>();
  EXPECT_EQ(run.FrameModules(), (std::vector<RuntimeModule*>{&input, &network}));
}

struct OtherPhysics final : RuntimeModule {
  ModuleSlot Slot() const override { return ModuleSlot::Physics; }
};

TEST(RunModulesTest, TwoModulesInOneSlotAreRefused) {
  RunModules run;
  run.Get<InSlot<ModuleSlot::Physics>>();
  EXPECT_THROW(run.Get<OtherPhysics>(), std::logic_error);
  // The refusal leaves nothing behind: the new type cannot be found and the slot keeps its first
  // module.
  EXPECT_EQ(run.Find<OtherPhysics>(), nullptr);
  EXPECT_EQ(run.FrameModules().size(), 1u);
}

}  // namespace
