/*
 * Pins down how an event with one int argument treats its listeners: calling order, duplicates,
 * what makes two registrations equal, and changes or exceptions while a raise is running.
 * Listeners append text to a shared vector, so one comparison shows both who was called and in
 * which order. Registrations are made with a target and a member function, with a token address
 * and a callable, or with a free function alone.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Event;

struct Listener {
  std::vector<std::string>* Calls;
  std::string Name;
  void OnValue(int v) { Calls->push_back(Name + ":" + std::to_string(v)); }
  void Other(int v) { Calls->push_back(Name + " other:" + std::to_string(v)); }
};

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
  Event<int> e;
  EXPECT_NO_THROW(e.Raise(1));
  EXPECT_FALSE(e.HasListeners());
}

TEST(EventTest, ListenersRunInSubscriptionOrderAndDuplicatesCount) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Event<int> e;
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  e.Subscribe(&a, &Listener::OnValue);
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

  calls.clear();
  e.Unsubscribe(&a, &Listener::OnValue);
  e.Raise(2);
  // The last equal registration went; the first stays in its place.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST(EventTest, IdentityIsTargetAndMethod) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Event<int> e;
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&a, &Listener::Other);
  e.Unsubscribe(&b, &Listener::OnValue);  // not registered: nothing happens
  e.Unsubscribe(&a, &Listener::OnValue);
  e.Raise(3);
  EXPECT_EQ(calls, std::vector<std::string>{"a other:3"});
}

TEST(EventTest, AListenerRemovingItselfIsStillCalledInThatRaiseOnly) {
  std::vector<std::string> calls;
  Event<int> e;
  struct SelfRemover {
    Event<int>* Source;
    std::vector<std::string>* Calls;
    void OnValue(int v) {
      Calls->push_back("self:" + std::to_string(v));
      // Changes the listener list while Raise is still going through it; the listener behind this
      // one must still receive the value 1.
      Source->Unsubscribe(this, &SelfRemover::OnValue);
    }
  } remover{&e, &calls};
  Listener after{&calls, "after"};
  e.Subscribe(&remover, &SelfRemover::OnValue);
  e.Subscribe(&after, &Listener::OnValue);
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self:1", "after:1", "after:2"}));
}

TEST(EventTest, AListenerAddedDuringARaiseWaitsForTheNext) {
  std::vector<std::string> calls;
  Event<int> e;
  Listener late{&calls, "late"};
  // A lambda has no target object, so the address of this variable serves as its identity; the
  // value is not used.
  int token = 0;
  e.Subscribe(&token, [&](int v) {
    calls.push_back("adder:" + std::to_string(v));
    // Limits the subscription to the first raise; without the check the second one would register
    // late once more.
    if (v == 1) {
      e.Subscribe(&late, &Listener::OnValue);
    }
  });
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder:1", "adder:2", "late:2"}));
}

TEST(EventTest, AFailingListenerStopsTheRaiseAndReachesTheRaiser) {
  std::vector<std::string> calls;
  Event<int> e;
  Listener after{&calls, "after"};
  int token = 0;
  e.Subscribe(&token, [](int) { throw std::runtime_error("listener failed"); });
  e.Subscribe(&after, &Listener::OnValue);
  // The exception leaves Raise, so the listener subscribed behind the failing one is not reached.
  EXPECT_THROW(e.Raise(1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

void FreeListener(int v) { (void)v; }

TEST(EventTest, FreeFunctionsAndTokensAreRecognised) {
  Event<int> e;
  e.Subscribe(&FreeListener);
  e.Subscribe(&FreeListener);
  e.Unsubscribe(&FreeListener);
  EXPECT_EQ(e.ListenerCount(), 1u);
  const auto lambda = [](int) {};
  int token = 0;
  e.Subscribe(&token, lambda);
  // Token and callable are given as they were on subscribing, which takes the count from 2 back to
  // 1.
  e.Unsubscribe(&token, lambda);
  EXPECT_EQ(e.ListenerCount(), 1u);
}

}  // namespace
