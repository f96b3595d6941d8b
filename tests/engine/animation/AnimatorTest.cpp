/*
 * Checks state changes, event timing and curve output of an Animator by stepping the engine a
 * known number of frames, 1/60 s each at normal time scale. The fixture builds a kicker with a
 * child named Foot, gives its animator a three-state controller and binds the kick's events to a
 * hit list and an end counter. Tests set triggers or booleans, call Frames, and compare state,
 * transform and counters with the time that should have passed. The changes requested between
 * frames show up when the next frame runs, so the frame counts carry the meaning.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// Idle loops; the trigger "Strike" starts Kick (0.5 s, the foot rises, "Hit" at 0.205 s, "End" at 0.5 s),
// which returns to Idle at its end; the boolean "Win" switches to Dance from any state.
std::shared_ptr<AnimatorController> KickerController() {
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
  auto kick = std::make_shared<AnimationClip>("Kick");
  // Linear takes start time, start value, end time, end value: the foot goes from 0 at 0 s to 1 at
  // 0.5 s. Kick is given no length of its own; its curve and its last event both finish at 0.5 s.
  kick->SetCurve("Foot", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
  // 0.205 s lies between two frame ends, 12/60 = 0.2 and 13/60 = 0.2167, so rounding cannot decide
  // which frame fires the hit.
  kick->AddEvent(0.205f, "Hit").AddEvent(0.5f, "End");
  auto dance = std::make_shared<AnimationClip>("Dance", 1.0f, true);
  dance->SetCurve("", AnimatedProperty::LocalRotationY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));

  auto controller = std::make_shared<AnimatorController>("Kicker");
  controller->AddState("Idle", idle);
  controller->AddState("Kick", kick);
  controller->AddState("Dance", dance);
  controller->AddTransition("Idle", "Kick").WhenTrigger("Strike");
  // The exit time is a fraction of the clip, not seconds: 1.0 is reached 0.5 s into the kick.
  controller->AddTransition("Kick", "Idle").AfterExitTime(1.0f);
  controller->AddTransition("", "Dance").WhenBool("Win", true);
  return controller;
}

// Binds the kick's "Hit" to a member of its own, as a game behaviour does.
class HitListener final : public Behaviour {
 public:
  void Listen(Animator& animator, int& calls) {
    // The counter belongs to the test, so it must outlive every event that can still reach this
    // listener.
    _calls = &calls;
    // The listener passes itself as owner, which ties the callback to its enabled state and
    // lifetime; the callback uses this, so it must not run after the listener is gone.
    animator.BindEvent(*this, "Hit", [this] { ++*_calls; });
  }

 private:
  int* _calls = nullptr;
};

class AnimatorTest : public TestSupport::EngineTest {
 protected:
  // The child's name must match the curve's "Foot" path, or the kick has nothing to move.
  AnimatorTest() {
    GameObject& kicker = GameObject::Create("Kicker");
    foot = &GameObject::Create("Foot").GetTransform();
    foot->SetParent(&kicker.GetTransform());
    animator = &kicker.AddComponent<Animator>();
    animator->SetController(KickerController());
    // Stores the frame number rather than a bare count, so a test can check when the hit came as
    // well as how often.
    animator->BindEvent(*animator, "Hit", [this] { hits.push_back(Time::FrameCount()); });
    animator->BindEvent(*animator, "End", [this] { ++ends; });
  }

  Transform* foot = nullptr;
  Animator* animator = nullptr;
  std::vector<std::uint64_t> hits;
  int ends = 0;
};

TEST_F(AnimatorTest, TriggerStartsTheKickAndItsEventFiresOnceOnTheFrameThatReachesIt) {
  Frames(3);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("Strike");
  Frames(12);  // 12 / 60 = 0.2 s into the kick
  EXPECT_TRUE(animator->IsInState("Kick"));
  EXPECT_FALSE(animator->GetTrigger("Strike"));
  EXPECT_TRUE(hits.empty());
  Frames(1);  // 0.2167 s
  ASSERT_EQ(hits.size(), 1u);
  // Three idle frames plus thirteen of the kick make 16. The frame that takes the trigger already
  // advances the kick; if it did not, the hit would come on frame 17.
  EXPECT_EQ(hits[0], 16u);
  Frames(60);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AFrameThatJumpsOverTheEventTimeStillFiresItOnce) {
  Time::SetTimeScale(20.0f);  // 1/3 s of game time per frame
  animator->SetTrigger("Strike");
  // This frame covers 0 to 0.333 s, stepping over 0.205 without landing on it. The next one
  // reaches 0.667 s, past 0.5.
  Frames(1);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(ends, 0);
  Frames(1);  // past the end: "End" fires, back to Idle
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  Frames(5);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(ends, 1);
}

// Each strike is given 40 frames, 0.667 s, so the 0.5 s kick is over and Idle is back before the
// next trigger. The four strikes find the listener disabled, enabled, on an inactive object and
// destroyed; just the second may count, while "End" fires all four times.
TEST_F(AnimatorTest, EventsOfADestroyedOwnerAreDroppedAndOfADisabledOwnerSkipped) {
  int calls = 0;
  auto& listener = GameObject::Create("Listener").AddComponent<HitListener>();
  listener.Listen(*animator, calls);

  listener.SetEnabled(false);
  animator->SetTrigger("Strike");
  Frames(40);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ends, 1);

  // The binding survives being disabled: nothing is bound again before this strike, yet it is
  // counted.
  listener.SetEnabled(true);
  animator->SetTrigger("Strike");
  Frames(40);
  EXPECT_EQ(calls, 1);

  listener.GetGameObject().SetActive(false);
  animator->SetTrigger("Strike");
  Frames(40);
  EXPECT_EQ(calls, 1);
  listener.GetGameObject().SetActive(true);

  Destroy(listener.GetGameObject());
  animator->SetTrigger("Strike");
  Frames(40);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ends, 4);
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Warning, "'Hit'"));
}

TEST_F(AnimatorTest, ClipDrivesTheChildAlongItsCurve) {
  animator->SetTrigger("Strike");
  Frames(15);  // 0.25 s of a 0 -> 1 line over 0.5 s
  EXPECT_NEAR(foot->LocalPosition().y, 0.5f, 1e-4f);
  // At 0.75 s the kick is over and Idle plays; Idle has no curve for the foot, so nothing pulls it
  // back down.
  Frames(30);
  EXPECT_FLOAT_EQ(foot->LocalPosition().y, 1.0f);  // held at the clip's end value
}

TEST_F(AnimatorTest, BooleanTransitionFromAnyStateAndADisabledAnimatorHoldsStill) {
  animator->SetBool("Win", true);
  // 30 frames are 0.5 s of a turn of 90 degrees per second, hence 45.
  Frames(30);
  EXPECT_TRUE(animator->IsInState("Dance"));
  EXPECT_NEAR(animator->GetTransform().LocalEulerAngles().y, 45.0f, 0.01f);

  animator->SetEnabled(false);
  animator->SetBool("Win", false);
  animator->SetTrigger("Strike");
  Frames(30);
  EXPECT_NEAR(animator->GetTransform().LocalEulerAngles().y, 45.0f, 0.01f);
  EXPECT_TRUE(animator->IsInState("Dance"));
  EXPECT_TRUE(hits.empty());
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerPassEvenWhenFramesSkipPasses) {
  auto loop = std::make_shared<AnimationClip>("Spin", 0.5f, true);
  // The later event is added first, so the clip has to cope with events that are not in time
  // order.
  loop->AddEvent(0.25f, "Tick").AddEvent(0.0f, "Start");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Spin", loop);
  int ticks = 0;
  int starts = 0;
  animator->SetController(controller);
  animator->BindEvent(*animator, "Tick", [&] { ++ticks; });
  animator->BindEvent(*animator, "Start", [&] { ++starts; });

  // Ticks fall at 0.25 and 0.75 s, starts at 0, 0.5 and 1.0 s.
  Frames(60);  // 1 s: two passes, the third starts exactly at the end
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(starts, 3);

  Time::SetTimeScale(60.0f);  // each frame is 1 s of game time: two passes per frame
  // Game time goes from 1 to 3 s, four more passes: ticks 2 + 4 = 6, starts 3 + 4 = 7. The start
  // at exactly 1.0 s was already counted and must not fire again.
  Frames(2);
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(starts, 7);
}

TEST_F(AnimatorTest, EventWithoutBoundOperationIsReportedAndAThrowingOneIsLogged) {
  animator->BindEvent(*animator, "Hit", [] { throw std::runtime_error("kick failed"); });
  auto clip = std::make_shared<AnimationClip>("Once", 0.1f);
  clip->AddEvent(0.05f, "Missing");
  animator->SetTrigger("Strike");
  // 0.333 s is past the throwing hit and short of the end. The later "End" shows that an exception
  // from a callback does not stop the clip.
  Frames(20);
  EXPECT_TRUE(Log.Contains(LogType::Error, "kick failed"));
  EXPECT_EQ(ends, 0);
  Frames(20);
  EXPECT_EQ(ends, 1);
  // An int is not a std::exception and has no message, so it needs its own path in the handler.
  animator->BindEvent(*animator, "Hit", [] { throw 7; });
  animator->SetTrigger("Strike");
  Frames(40);
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Error, "unknown exception"));
  EXPECT_EQ(ends, 2);

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Once", clip);
  animator->SetController(controller);
  Frames(10);
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Warning, "'Missing'"));
}

TEST_F(AnimatorTest, ShowingAgainStartsOverUnlessTheStateIsKept) {
  animator->SetTrigger("Strike");
  Frames(6);
  animator->SetBool("Win", false);
  animator->GetGameObject().SetActive(false);
  animator->GetGameObject().SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // Exact equality holds because the time is reset, not computed.
  EXPECT_EQ(animator->StateTime(), 0.0);

  animator->KeepStateOnDisable = true;
  animator->SetTrigger("Strike");
  Frames(6);
  animator->SetEnabled(false);
  Frames(6);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Kick"));
  // Six frames before disabling give 0.1 s; the six disabled frames add nothing.
  EXPECT_NEAR(animator->StateTime(), 0.1, 1e-6);
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheModule) {
  auto& module = Runtime->Module<AnimationModule>();
  EXPECT_EQ(module.AnimatorCount(), 1u);
  Destroy(*animator);
  // Destruction waits for the end of the frame, so the count drops after one has run. The second
  // frame shows the module still runs with no animator left.
  Frames(1);
  EXPECT_EQ(module.AnimatorCount(), 0u);
  Frames(1);
}

}  // namespace
