/*
 * Registers member functions on typed event channels, raises payloads and compares the log of
 * calls with what is expected. All recorders of the fixture append to one shared list, so the log
 * shows the order across listeners as well as who was called. Listeners added through the static
 * functions and those added to a channel's instance are kept apart, and each is reached by its own
 * kind of raise. The channels last as long as the fixture's Runtime, so replacing it gives a test
 * empty ones.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/essentials/GameEvents.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts::Essentials;

// A listener that logs every call as "<name>:<payload>".
struct Recorder {
  std::string Name;
  // Not owned: it points at the list of the fixture, which must outlive the recorder.
  std::vector<std::string>* Calls;
  // The flags below act from inside OnStop, so they change the listener list, or leave by an
  // exception, while a raise is still going through it.
  bool RemoveSelf = false;
  bool AddOther = false;
  Recorder* Other = nullptr;
  bool Throw = false;

  void OnStop(const OnBallStop& e) {
    // Logged before the flags act, so a listener that throws still appears in the log.
    Calls->push_back(Name + ":" + (e.Stop ? "stop" : "goal"));
    if (RemoveSelf) {
      GameEvent<OnBallStop>::RemoveListener(this, &Recorder::OnStop);
    }
    if (AddOther) {
      GameEvent<OnBallStop>::AddListener(Other, &Recorder::OnStop);
    }
    if (Throw) {
      throw std::runtime_error("listener failed");
    }
  }
  void OnEnd(const OnEndLevel& e) { Calls->push_back(Name + ":" + (e.Win ? "win" : "lose")); }
};

class GameEventTest : public TestSupport::EngineTest {
 protected:
  std::vector<std::string> Calls;
  Recorder A{"a", &Calls};
  Recorder B{"b", &Calls};
  Recorder C{"c", &Calls};
};

TEST_F(GameEventTest, RaisingWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(GameEvent<OnBallStop>::Raise(OnBallStop(true)));
  EXPECT_NO_THROW(GameEvent<OnEndLevel>::Instance().InstanceRaise(OnEndLevel(true)));
  EXPECT_TRUE(Calls.empty());
}

TEST_F(GameEventTest, RegistrationsAndRemovalsDecideWhoIsCalledInOrder) {
  struct Case {
    std::string Name;
    std::vector<std::pair<char, Recorder*>> Steps;  // '+' add, '-' remove
    std::vector<std::string> Expected;
  };
  // The third case tells which of two equal entries is removed: a, b, a without its last a gives
  // a, b, while removing the first would give b, a.
  const std::vector<Case> cases = {
      {"twice registered is called twice", {{'+', &A}, {'+', &A}}, {"a:stop", "a:stop"}},
      {"one removal leaves one of two", {{'+', &A}, {'+', &A}, {'-', &A}}, {"a:stop"}},
      {"removal takes the last equal one",
       {{'+', &A}, {'+', &B}, {'+', &A}, {'-', &A}},
       {"a:stop", "b:stop"}},
      {"removing an absent listener changes nothing", {{'+', &B}, {'-', &A}}, {"b:stop"}},
      {"registration order is call order", {{'+', &C}, {'+', &A}, {'+', &B}}, {"c:stop", "a:stop", "b:stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Destroys the old run before the next is built; assigning over it directly would have two
    // alive at once. The new one starts with no listeners, so no case inherits those of the case
    // before.
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
    Calls.clear();
    for (const auto& [op, r] : c.Steps) {
      if (op == '+') {
        GameEvent<OnBallStop>::AddListener(r, &Recorder::OnStop);
      } else {
        GameEvent<OnBallStop>::RemoveListener(r, &Recorder::OnStop);
      }
    }
    GameEvent<OnBallStop>::Raise(OnBallStop(true));
    EXPECT_EQ(Calls, c.Expected);
  }
}

TEST_F(GameEventTest, ARaiseCallsExactlyTheListenersItReadAtItsStart) {
  A.RemoveSelf = true;
  B.AddOther = true;
  B.Other = &C;
  GameEvent<OnBallStop>::AddListener(&A, &Recorder::OnStop);
  GameEvent<OnBallStop>::AddListener(&B, &Recorder::OnStop);
  GameEvent<OnBallStop>::Raise(OnBallStop(false));
  // A removes itself and B adds C during this raise, yet both A and B are called and C is not, as
  // the raise works from the list it read at the start.
  EXPECT_EQ(Calls, (std::vector<std::string>{"a:goal", "b:goal"}));

  Calls.clear();
  // Keeps C from being registered a second time. The list is now B, C, which the next raise shows.
  B.AddOther = false;
  GameEvent<OnBallStop>::Raise(OnBallStop(true));
  EXPECT_EQ(Calls, (std::vector<std::string>{"b:stop", "c:stop"}));
}

TEST_F(GameEventTest, AFailingListenerStopsTheRaiseAndReachesTheRaiser) {
  A.Throw = true;
  GameEvent<OnBallStop>::AddListener(&A, &Recorder::OnStop);
  GameEvent<OnBallStop>::AddListener(&B, &Recorder::OnStop);
  // The exception passes through Raise to the caller, and B, registered after A, is never reached.
  EXPECT_THROW(GameEvent<OnBallStop>::Raise(OnBallStop(true)), std::runtime_error);
  EXPECT_EQ(Calls, (std::vector<std::string>{"a:stop"}));
}

TEST_F(GameEventTest, ChannelsAreSeparatePerPayloadAndFromTheInstanceLists) {
  // Three separate lists are filled: A for ball stops, B for level ends, and C on the level-end
  // instance. Each raise below must reach just one of them.
  GameEvent<OnBallStop>::AddListener(&A, &Recorder::OnStop);
  GameEvent<OnEndLevel>::AddListener(&B, &Recorder::OnEnd);
  GameEvent<OnEndLevel>::Instance().AddInstanceListener(&C, &Recorder::OnEnd);

  GameEvent<OnEndLevel>::Raise(OnEndLevel(true));
  EXPECT_EQ(Calls, (std::vector<std::string>{"b:win"}));
  Calls.clear();
  GameEvent<OnEndLevel>::Instance().InstanceRaise(OnEndLevel(false));
  EXPECT_EQ(Calls, (std::vector<std::string>{"c:lose"}));
  Calls.clear();
  GameEvent<OnEndLevel>::Instance().RemoveInstanceListener(&C, &Recorder::OnEnd);
  GameEvent<OnEndLevel>::Instance().InstanceRaise(OnEndLevel(false));
  EXPECT_TRUE(Calls.empty());
}

TEST_F(GameEventTest, ANewRunStartsWithEmptyChannels) {
  GameEvent<OnBallStop>::AddListener(&A, &Recorder::OnStop);
  EXPECT_EQ(GameEvent<OnBallStop>::ListenerCount(), 1u);
  Runtime.reset();
  Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
  // Nobody removed A; its registration went away with the old run.
  EXPECT_EQ(GameEvent<OnBallStop>::ListenerCount(), 0u);
}

// A behaviour listening to the end of a level, to see a destroyed listener skipped.
class EndListener final : public Engine::Behaviour {
 public:
  int Calls = 0;
  void OnEnd(const OnEndLevel&) { ++Calls; }
};

TEST_F(GameEventTest, ADestroyedEngineObjectIsNoLongerCalled) {
  Engine::GameObject& object = Engine::GameObject::Create("Listener");
  EndListener& listener = object.AddComponent<EndListener>();
  GameEvent<OnEndLevel>::AddListener(&listener, &EndListener::OnEnd);
  GameEvent<OnEndLevel>::Raise(OnEndLevel(true));
  EXPECT_EQ(listener.Calls, 1);
  Engine::Destroy(object);
  // Runs a frame so that the destruction has been carried out before the next raise.
  Frames(1);
  EXPECT_NO_THROW(GameEvent<OnEndLevel>::Raise(OnEndLevel(true)));
  // The count is read instead of listener.Calls, because the reference may no longer refer to a
  // live component. It is zero without any call to RemoveListener.
  EXPECT_EQ(GameEvent<OnEndLevel>::ListenerCount(), 0u);
}

TEST_F(GameEventTest, TheRaiserChecksThePayloadType) {
  GameEvent<OnEndLevel>::AddListener(&A, &Recorder::OnEnd);
  const OnEndLevel end(false);
  const OnBallStop stop(true);
  // The cast hides the payload's type from the compiler, so the match with OnEndLevel can be
  // checked only at run time. A ball stop passed the same way is refused with bad_cast.
  EventRaiser::Raise<OnEndLevel>(static_cast<const GameEventPayload&>(end));
  EXPECT_EQ(Calls, (std::vector<std::string>{"a:lose"}));
  EXPECT_THROW(EventRaiser::Raise<OnEndLevel>(static_cast<const GameEventPayload&>(stop)), std::bad_cast);

  int seen = 0;
  struct IntListener {
    int* Seen;
    void On(const int& v) { *Seen = v; }
  } intListener{&seen};
  DataEvent<int>::AddListener(&intListener, &IntListener::On);
  // The std::any must hold exactly an int: 7 is delivered, while the string "7" is refused and not
  // converted.
  EventRaiser::Raise<int>(std::any(7));
  EXPECT_EQ(seen, 7);
  EXPECT_THROW(EventRaiser::Raise<int>(std::any(std::string("7"))), std::bad_cast);
}

TEST_F(GameEventTest, PayloadsCarryTheirFields) {
  Recorder target{"t", &Calls};
  const OnLoad<Recorder> load(target);
  // The payload holds the recorder's address, not a copy, so the recorder must outlive it.
  EXPECT_EQ(load.Obj, &target);
  const OnEndLevel end(true);
  EXPECT_TRUE(end.Win);
  EXPECT_EQ(end.DepawnDelay, 0.0f);
  EXPECT_FLOAT_EQ(OnBallShoot(0.25f).InternTime, 0.25f);
}

}  // namespace
