// Every way the engine lets code subscribe something to a notification: a subscriber destroyed before
// the notification is never called (the sanitizer pass shows any access to it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/events/Event.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace Engine;

// A plain function has no object to count in, so its calls go to this global, which the fixture's
// constructor sets back to zero for each test.
int freeHits = 0;
void FreeHit(int) {
  ++freeHits;
}

// Counts its calls through a pointer it holds, so that a call after its end reads freed memory.
class Subscriber final : public Behaviour {
 public:
  // Must be called before the first Hit, which dereferences the pointer without a check. The
  // counter belongs to the test, so it outlives the subscriber.
  void Count(int& hits) { _hits = &hits; }
  void Hit() { ++*_hits; }
  void OnValue(int) { Hit(); }
  void OnText(const std::string&) { Hit(); }

  // As a member it ends together with the subscriber, which is what disconnects the cases that
  // store their connection here.
  ScopedConnection Held;
  // Owned by the subscriber and handed to the console in one case. Its action captures the
  // subscriber by reference, so it must not run once the subscriber is gone.
  std::shared_ptr<DebugOptionContainer> Options = std::make_shared<DebugOptionContainer>();

 private:
  int* _hits = nullptr;
};

// One notification of every kind, each with a way to fire it.
class SubscriberLifeTest : public UiTest::UiFixture {
 public:
  SubscriberLifeTest()
      : button(GameObject::Create("Button").AddComponent<Button>()),
        field(GameObject::Create("Field").AddComponent<InputField>()),
        animator(GameObject::Create("Animator").AddComponent<Animator>()) {
    auto clip = std::make_shared<AnimationClip>("Hit", 0.1f, true);
    // The event lies inside the 0.1 long clip, and its name is the one the AnimationEvent case
    // binds to.
    clip->AddEvent(0.05f, "Hit");
    auto controller = std::make_shared<AnimatorController>("Hitter");
    controller->AddState("Hit", clip);
    animator.SetController(controller);
    freeHits = 0;
  }

  // Thirty frames have to outlast the 0.1 tween and sequence interval, or the live subscriber
  // would see no hit from the sequence.
  void RunFrames() { Frames(30); }

  Event<int> source;
  Button& button;
  InputField& field;
  Animator& animator;
};

// Both members are plain function pointers, so the lambdas given for them cannot capture and reach
// everything through their arguments.
struct SubscriptionCase {
  const char* Name;
  void (*Subscribe)(SubscriberLifeTest& t, Subscriber& s);
  void (*Fire)(SubscriberLifeTest& t);
};

// Each entry in the table at the end runs through both tests below, so a new kind of subscription
// needs just one more entry.
struct SubscriberLife : SubscriberLifeTest, ::testing::WithParamInterface<SubscriptionCase> {
  // Hits of a subscriber that lives, or that was destroyed (and a frame ended) before the firing.
  int Run(bool destroyFirst) {
    Subscriber& s = GameObject::Create("Subscriber").AddComponent<Subscriber>();
    s.Count(hits);
    GetParam().Subscribe(*this, s);
    if (destroyFirst) {
      Destroy(s.GetGameObject());
      Frames(1);
      // Frame-driven kinds may still call it in that frame, before it is gone.
      hits = 0;
      freeHits = 0;
    }
    GetParam().Fire(*this);
    // The sum lets one check serve both kinds of counter, as only the free function case adds to
    // freeHits.
    return hits + freeHits;
  }

  int hits = 0;
};

// Guards the test after it: a case whose Fire reached nobody would pass there with zero hits. The
// count is not fixed, since a tween calls back on updates as well as on completion.
TEST_P(SubscriberLife, ALiveSubscriberIsCalled) {
  EXPECT_GT(Run(false), 0);
}

TEST_P(SubscriberLife, ADestroyedSubscriberIsNeverCalled) {
  EXPECT_EQ(Run(true), 0);
  // A second firing, after the first dropped what had ended.
  GetParam().Fire(*this);
  // Run cleared the counters before its own firing and nothing clears them since, so this covers
  // both firings.
  EXPECT_EQ(hits + freeHits, 0);
}

void RaiseSource(SubscriberLifeTest& t) {
  t.source.Raise(1);
}
void Click(SubscriberLifeTest& t) {
  t.button.OnPointerClick();
}
// Wraps the fixture's method as a free function, so that it fits the Fire pointer.
void RunFrames(SubscriberLifeTest& t) {
  t.RunFrames();
}

// The case's Name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SubscriberLife,
    ::testing::Values(
        SubscriptionCase{
            "EventMember",
            [](SubscriberLifeTest& t, Subscriber& s) { t.source.Subscribe(&s, &Subscriber::OnValue); },
            RaiseSource},
        SubscriptionCase{
            "EventTokenWithLife",
            [](SubscriberLifeTest& t, Subscriber& s) { t.source.Subscribe(&s, [&s](int) { s.Hit(); }); },
            RaiseSource},
        SubscriptionCase{"EventTokenHeldByItsSubscriber",
                         [](SubscriberLifeTest& t, Subscriber& s) {
                           // The cast passes a bare address without the Subscriber type, leaving
                           // Held to end the subscription.
                           s.Held = t.source.Subscribe(static_cast<const void*>(&s), [&s](int) { s.Hit(); });
                         },
                         RaiseSource},
        SubscriptionCase{"EventFreeFunctionHeldByItsSubscriber",
                         [](SubscriberLifeTest& t, Subscriber& s) { s.Held = t.source.Subscribe(&FreeHit); },
                         RaiseSource},
        SubscriptionCase{"InputFieldMember",
                         [](SubscriberLifeTest& t, Subscriber& s) {
                           // Fire raises this event directly, so the case needs no focus or typed
                           // text.
                           t.field.OnEndEdit().Subscribe(&s, &Subscriber::OnText);
                         },
                         [](SubscriberLifeTest& t) { t.field.OnEndEdit().Raise("text"); }},
        SubscriptionCase{
            "ButtonMember",
            [](SubscriberLifeTest& t, Subscriber& s) { t.button.OnClick().Subscribe(&s, &Subscriber::Hit); },
            Click},
        SubscriptionCase{
            "ButtonListenerForItsOwner",
            [](SubscriberLifeTest& t, Subscriber& s) { t.button.AddListener(s, [&s] { s.Hit(); }); }, Click},
        SubscriptionCase{
            "ButtonListenerHeldByItsSubscriber",
            [](SubscriberLifeTest& t, Subscriber& s) { s.Held = t.button.AddListener([&s] { s.Hit(); }); },
            Click},
        SubscriptionCase{"LogListenerHeldByItsSubscriber",
                         [](SubscriberLifeTest&, Subscriber& s) {
                           s.Held = Log::AddListener([&s](const LogEntry&) { s.Hit(); });
                         },
                         [](SubscriberLifeTest&) {
                           // Lives to the end of the lambda, so the line is logged while the
                           // capture is in place.
                           const LogCapture quiet;
                           Log::Info("line");
                         }},
        SubscriptionCase{"DebugConsoleAction",
                         [](SubscriberLifeTest&, Subscriber& s) {
                           // The action is found again by these two names, so Fire has to pass the
                           // same pair.
                           s.Options->AddAction("Subscriber", "Hit", 0, [&s] { s.Hit(); });
                           DebugConsole::Instance().AddOptionContainer(s.Options);
                         },
                         [](SubscriberLifeTest&) { DebugConsole::Instance().Run("Subscriber", "Hit"); }},
        SubscriptionCase{
            "AnimationEvent",
            [](SubscriberLifeTest& t, Subscriber& s) { t.animator.BindEvent(s, "Hit", [&s] { s.Hit(); }); },
            RunFrames},
        SubscriptionCase{"TweenCallbacks",
                         [](SubscriberLifeTest&, Subscriber& s) {
                           // The getter and setter use the subscriber too, not only the callbacks.
                           // SetTarget ties the whole tween to its life, so none of the four may
                           // run after it.
                           Tweens::To([&s] { return s.GetTransform().LocalPosition().x; },
                                      [&s](float x) {
                                        s.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
                                      },
                                      1.0f, 0.1f)
                               .SetTarget(s)
                               .OnUpdate([&s] { s.Hit(); })
                               .OnComplete([&s] { s.Hit(); });
                         },
                         RunFrames},
        SubscriptionCase{
            "SequenceCallback",
            [](SubscriberLifeTest&, Subscriber& s) {
              // SetTarget comes last but covers the callback appended before it.
              Tweens::MakeSequence().AppendInterval(0.1f).AppendCallback([&s] { s.Hit(); }).SetTarget(s);
            },
            RunFrames}),
    [](const ::testing::TestParamInfo<SubscriptionCase>& info) { return std::string(info.param.Name); });

}  // namespace
