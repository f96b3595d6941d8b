/*
 * Checks an event whose registrations can also end by themselves, when a subscriber with a life is
 * destroyed or when a scoped connection ends. Subscribe returns a Connection that stands for one
 * registration, while Unsubscribe goes by equal target and method. Several tests change the
 * listener list, or even destroy the event, from inside a raise, and a shared call log shows who
 * was still reached. Tables of cases run the same test over different ways of subscribing and of
 * ending a connection.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Connection;
using Engine::Event;
using Engine::ScopedConnection;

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
      // Takes out the registration that is being called; the gap must not make the raise skip the
      // listener behind it.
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
  // Gives the lambda an identity through its address, so it has to live as long as the
  // registration is used.
  int token = 0;
  e.Subscribe(&token, [&](int v) {
    calls.push_back("adder:" + std::to_string(v));
    // The second raise must not subscribe late again, or a third raise would call it twice.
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
  EXPECT_THROW(e.Raise(1), std::runtime_error);
  // No listener behind the failing one has run.
  EXPECT_TRUE(calls.empty());
}

void FreeListener(int v) {
  (void)v;
}

TEST(EventTest, FreeFunctionsAndTokensAreRecognised) {
  Event<int> e;
  e.Subscribe(&FreeListener);
  e.Subscribe(&FreeListener);
  e.Unsubscribe(&FreeListener);
  EXPECT_EQ(e.ListenerCount(), 1u);
  const auto lambda = [](int) {};
  int token = 0;
  e.Subscribe(&token, lambda);
  e.Unsubscribe(&token, lambda);
  EXPECT_EQ(e.ListenerCount(), 1u);
}

// A subscriber that is not an engine object but has a life, as services do.
struct Living {
  std::vector<std::string>* Calls;
  std::string Name;
  // Its life ends with the struct, which lets the event notice that the subscriber is gone without
  // any Unsubscribe.
  Engine::LifeToken Token;
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return Token.Life(); }
  void OnValue(int v) { Calls->push_back(Name + ":" + std::to_string(v)); }
};

// Keeps the subscriber on the heap so that a test can end its life at a chosen moment and its
// address stays fixed until then.
std::unique_ptr<Living> MakeLiving(std::vector<std::string>& calls, std::string name) {
  auto living = std::make_unique<Living>();
  living->Calls = &calls;
  living->Name = std::move(name);
  return living;
}

// Each way of subscribing something with a life.
struct LifeCase {
  const char* Name;
  // A plain function pointer is enough because the case lambdas capture nothing.
  Connection (*Subscribe)(Event<int>& e, Living& subscriber);
};

class EventLifeTest : public ::testing::TestWithParam<LifeCase> {};

TEST_P(EventLifeTest, ADestroyedSubscriberIsSkippedAndDropped) {
  std::vector<std::string> calls;
  Event<int> e;
  Listener before{&calls, "before"};
  Listener after{&calls, "after"};
  e.Subscribe(&before, &Listener::OnValue);
  auto doomed = MakeLiving(calls, "doomed");
  const Connection connection = GetParam().Subscribe(e, *doomed);
  e.Subscribe(&after, &Listener::OnValue);
  e.Raise(1);
  EXPECT_EQ(e.ListenerCount(), 3u);
  EXPECT_TRUE(connection.Connected());

  doomed.reset();
  // The count falls before the next raise, so registrations whose subscriber has died are not
  // counted even if no raise has come across them yet.
  EXPECT_EQ(e.ListenerCount(), 2u);
  EXPECT_FALSE(connection.Connected());
  // One raise meets the ended registration and a second one follows, so dropping it must not
  // disturb the listeners on either side.
  e.Raise(2);
  e.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"before:1", "doomed:1", "after:1", "before:2", "after:2",
                                             "before:3", "after:3"}));
}

TEST_P(EventLifeTest, ASubscriberDestroyedByAnEarlierListenerIsSkippedInThatRaise) {
  std::vector<std::string> calls;
  Event<int> e;
  auto doomed = MakeLiving(calls, "doomed");
  int token = 0;
  // Destroys the subscriber after the raise has begun but before its turn, so its life has to be
  // checked right before its call and not just at the start of the raise.
  e.Subscribe(&token, [&](int) { doomed.reset(); });
  GetParam().Subscribe(e, *doomed);
  e.Raise(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(e.ListenerCount(), 1u);
}

// In the Token case the callable holds a reference to the subscriber, so running it after the
// subscriber's death would use a dead object. The pointer passed as the token is what ties the
// registration to that life.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventLifeTest,
    ::testing::Values(
        LifeCase{"Member", [](Event<int>& e, Living& s) { return e.Subscribe(&s, &Living::OnValue); }},
        LifeCase{"Token",
                 [](Event<int>& e, Living& s) { return e.Subscribe(&s, [&s](int v) { s.OnValue(v); }); }}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.Name); });

TEST(EventTest, AListenerAddedWhileEndedOnesAreDroppedIsKept) {
  std::vector<std::string> calls;
  Event<int> e;
  auto doomed = MakeLiving(calls, "doomed");
  Listener late{&calls, "late"};
  e.Subscribe(doomed.get(), &Living::OnValue);
  int token = 0;
  e.Subscribe(&token, [&](int v) {
    if (v == 1) {
      e.Subscribe(&late, &Listener::OnValue);
    }
  });
  // The subscriber ends before the first raise, so it leaves no call in the log.
  doomed.reset();
  // The raise that finds the ended listener also changes the list: neither change is lost.
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(calls, std::vector<std::string>{"late:2"});
  // The two that remain are the token's listener and late.
  EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(EventTest, AListenerMayDestroyTheEventWhileEndedOnesAreDropped) {
  std::vector<std::string> calls;
  // Held by pointer so that a listener can destroy the event.
  auto e = std::make_unique<Event<int>>();
  auto doomed = MakeLiving(calls, "doomed");
  Listener after{&calls, "after"};
  e->Subscribe(doomed.get(), &Living::OnValue);
  int token = 0;
  // The event goes away while its own Raise is still running.
  e->Subscribe(&token, [&](int) { e.reset(); });
  e->Subscribe(&after, &Listener::OnValue);
  doomed.reset();
  e->Raise(1);
  EXPECT_EQ(e, nullptr);
  // The raise carries on to the last listener, so it must not depend on the event's members once a
  // listener has returned.
  EXPECT_EQ(calls, std::vector<std::string>{"after:1"});
}

// Each way of ending one registration through its connection, among equal ones.
struct EndCase {
  const char* Name;
  // Gets the caller's connection by reference; the test looks at that same connection afterwards,
  // even when the case worked through a copy.
  void (*End)(Connection& first);
};

class ConnectionTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(ConnectionTest, EndsExactlyItsRegistration) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Event<int> e;
  Connection first = e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  // Equal to the first registration in target and method, so only the connection can tell the two
  // apart.
  const Connection second = e.Subscribe(&a, &Listener::OnValue);
  EXPECT_TRUE(first.Connected());

  GetParam().End(first);
  e.Raise(1);
  // Unlike Unsubscribe, which takes the last equal one, the first registration went.
  EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1"}));
  EXPECT_FALSE(first.Connected());
  EXPECT_TRUE(second.Connected());
  // Ending it again must not take the equal registration in its place: b and the second a remain,
  // which makes 2.
  first.Disconnect();
  EXPECT_EQ(e.ListenerCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConnectionTest,
    ::testing::Values(EndCase{"Disconnect", [](Connection& c) { c.Disconnect(); }},
                      EndCase{"CopyDisconnect",
                              [](Connection& c) {
                                Connection copy = c;
                                // Copies stand for the same registration, so the original reports
                                // the end as well.
                                copy.Disconnect();
                              }},
                      EndCase{"ScopeEnds", [](Connection& c) { ScopedConnection scoped(c); }},
                      EndCase{"ScopedMovedThenEnds",
                              [](Connection& c) {
                                ScopedConnection scoped(c);
                                // Ownership passes to moved, whose destructor ends the
                                // registration; scoped has nothing left to end.
                                ScopedConnection moved(std::move(scoped));
                              }},
                      EndCase{"ScopedReassigned",
                              [](Connection& c) {
                                ScopedConnection scoped(c);
                                // The assignment gives up the registration held so far, and the
                                // empty value leaves scoped with nothing at the end of its own
                                // scope.
                                scoped = ScopedConnection();
                                EXPECT_FALSE(scoped.Connected());
                              }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

TEST(EventTest, AReleasedScopedConnectionKeepsItsRegistration) {
  Event<int> e;
  Connection kept;
  {
    ScopedConnection scoped(e.Subscribe(&FreeListener));
    // Hands back the plain connection and leaves scoped empty, so the end of the block does not
    // end the registration.
    kept = scoped.Release();
  }
  EXPECT_TRUE(kept.Connected());
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(EventTest, AScopedConnectionMemberEndsTheSubscriptionWithItsOwner) {
  std::vector<std::string> calls;
  Event<int> e;
  struct Subscriber {
    std::vector<std::string>* Calls;
    // Destroyed together with its owner, and before Calls, because members are destroyed in
    // reverse order of declaration.
    ScopedConnection OnValue;
  };
  auto subscriber = std::make_unique<Subscriber>();
  subscriber->Calls = &calls;
  // The lambda keeps a raw pointer to the subscriber, so the registration must not outlive it;
  // storing the connection inside that subscriber ties the two together.
  subscriber->OnValue = e.Subscribe(subscriber.get(), [s = subscriber.get()](int v) {
    s->Calls->push_back("scoped:" + std::to_string(v));
  });
  e.Raise(1);
  subscriber.reset();
  e.Raise(2);
  EXPECT_EQ(calls, std::vector<std::string>{"scoped:1"});
  EXPECT_FALSE(e.HasListeners());
}

TEST(EventTest, ConnectionsOutlivingTheirEventAreHarmless) {
  Connection plain;
  ScopedConnection scoped;
  {
    Event<int> e;
    plain = e.Subscribe(&FreeListener);
    scoped = e.Subscribe(&FreeListener);
  }
  // The event has gone first, and a connection has to find that out without reaching into it.
  EXPECT_FALSE(plain.Connected());
  EXPECT_FALSE(scoped.Connected());
  // Disconnecting after the event's end does nothing, and neither does the destructor of scoped
  // that follows.
  plain.Disconnect();
  scoped.Disconnect();
}

}  // namespace
