/*
 * Steps the tween engine frame by frame and compares the tweened values with those worked out from
 * the elapsed time. Frames last 1/60 s here, so durations turn into frame counts: 0.5 s is 30
 * frames. A tween is made with its target value and duration, set up through chained calls, and
 * then moved on by Frames; the handle it returns can query, kill or complete it. Sequences place
 * tweens on a shared timeline and decide when those tweens end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

class TweenTest : public TestSupport::EngineTest {
 protected:
  Transform& MakeTransform(const char* name = "Object") { return GameObject::Create(name).GetTransform(); }
};

// The loop casts integers back to Ease, so it relies on Linear being the first enumerator,
// InOutBounce the last and the values between them having no gaps. The ends are compared exactly,
// since a tween that finishes has to land on its target without rounding error.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75. Tests that set no ease use this value for the
  // middle of their tweens.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
  // The third argument sets how far OutBack overshoots; a larger one goes further past 1.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.0f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheTweenEndsExactlyOnTime) {
  Transform& t = MakeTransform();
  t.SetPosition({0.1f, 0.0f, 0.0f});
  std::vector<std::uint64_t> completed;
  Tween tween =
      Tweens::Move(t, {0.7f, 2.0f, 0.0f}, 0.5f).OnComplete([&] { completed.push_back(Time::FrameCount()); });
  Frames(15);
  // Half the time has passed, so three quarters of the way is done: x is 0.1 + 0.45 = 0.55 and y
  // is 2 * 0.75 = 1.5.
  EXPECT_NEAR(t.Position().x, 0.1f + 0.6f * 0.75f, 1e-4f);
  EXPECT_NEAR(t.Position().y, 1.5f, 1e-4f);
  // Frame 29 is the last one before the end. Together with the next single frame it pins the
  // finish to frame 30, so rounding in the summed frame times may not shift it.
  Frames(14);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(completed.empty());
  Frames(1);
  // Exact equality, although 0.1f plus a rounded difference need not give 0.7f: the last step has
  // to write the target itself.
  EXPECT_EQ(t.Position(), Vector3(0.7f, 2.0f, 0.0f));
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], 30u);
  // Further frames show that the completion callback does not fire again and that the finished
  // tween has left the active count.
  Frames(10);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OutBackOvershootsMidwayAndEndsOnTheExactValue) {
  Transform& t = MakeTransform();
  t.SetLocalScale(Vector3::Zero());
  Tweens::Scale(t, 1.0f, 0.35f).SetEase(Ease::OutBack);
  float largest = 0.0f;
  // 0.35 s is 21 frames, so the last pass of this loop is the one that ends the tween.
  for (int frame = 0; frame < 21; ++frame) {
    Frames(1);
    largest = std::max(largest, t.LocalScale().x);
    EXPECT_EQ(t.LocalScale().x, t.LocalScale().z);
  }
  // With its default overshoot OutBack peaks at about 1.1, which leaves room for the peak falling
  // between two frames.
  EXPECT_GT(largest, 1.05f);
  EXPECT_EQ(t.LocalScale(), Vector3::One());
  EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, EndlessYoyoSweepsBackAndForthUntilKilled) {
  float x = -300.0f;
  bool completed = false;
  Tween sweep = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 300.0f, 0.75f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnComplete([&] { completed = true; });
  // One pass takes 0.75 s, or 45 frames, so the next 45 lead back to the start.
  Frames(45);
  EXPECT_NEAR(x, 300.0f, 1e-2f);
  Frames(45);
  EXPECT_NEAR(x, -300.0f, 1e-2f);
  Frames(15);  // a third of the way forward again
  // A third of the 600 units from -300 is -100.
  EXPECT_NEAR(x, -100.0f, 1e-2f);
  Frames(600);
  EXPECT_TRUE(sweep.IsActive());
  const float held = x;
  // Kill leaves the value where the last frame put it, and it does not count as completion, so
  // OnComplete stays silent.
  sweep.Kill();
  Frames(5);
  EXPECT_EQ(x, held);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByIdentityOrTargetStopsWhereItIsWithoutCallbacks) {
  Transform& panel = MakeTransform("Panel");
  Transform& button = MakeTransform("Button");
  GameObject& window = GameObject::Create("Window");
  int callbacks = 0;
  // SetId gives the tween a second key besides its target, so a whole window can stop the tweens
  // of its parts without knowing their transforms.
  Tweens::LocalMove(panel, {0.0f, 700.0f, 0.0f}, 0.35f).SetId(window).OnComplete([&] { ++callbacks; });
  Tweens::Scale(button, 2.0f, 0.35f).OnComplete([&] { ++callbacks; });
  Frames(6);
  const float panelY = panel.LocalPosition().y;
  const float scale = button.LocalScale().x;
  EXPECT_GT(panelY, 0.0f);
  EXPECT_LT(panelY, 700.0f);

  // Kill returns how many tweens it ended. The first call matches by id, the second by target, and
  // repeating the first finds nothing left.
  EXPECT_EQ(Tweens::Kill(window), 1);
  EXPECT_EQ(Tweens::Kill(&button), 1);
  EXPECT_EQ(Tweens::Kill(window), 0);
  Frames(30);
  EXPECT_EQ(panel.LocalPosition().y, panelY);
  EXPECT_EQ(button.LocalScale().x, scale);
  EXPECT_EQ(callbacks, 0);

  // A new tween starts from where the killed one stopped.
  Tweens::LocalMove(panel, Vector3::Zero(), 0.2f).SetId(window);
  Frames(1);
  // One frame of twelve has passed, so the panel must lie strictly between its old height and
  // zero; a jump to either end would fail.
  EXPECT_LT(panel.LocalPosition().y, panelY);
  EXPECT_GT(panel.LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresTheCallback) {
  float fill = 0.2f;
  int callbacks = 0;
  GameObject& image = GameObject::Create("Image");
  Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 0.5f, 0.1f)
      .SetTarget(image)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++callbacks; });
  // Completed before its first step: it still reads its start and lands on its end.
  EXPECT_EQ(Tweens::Complete(image), 1);
  EXPECT_EQ(fill, 0.5f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(Tweens::IsTweening(image));

  Tween endless = Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 0.8f, 0.1f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++callbacks; });
  // A pass lasts 6 frames, so frame 9 is halfway back from 0.8 to 0.5.
  Frames(9);  // on its way back
  endless.Complete();
  // Completing an endless yoyo lands on the end of a forward pass, even while it runs backwards,
  // and fires the callback its loops would never reach.
  EXPECT_EQ(fill, 0.8f);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, FiniteLoopsRestartAndYoyoEndWhereTheirLastPassEnds) {
  float a = 0.0f;
  float b = 0.0f;
  // The delay takes frames 1 to 15 and comes once, not before each loop: the three passes end at
  // frames 30, 45 and 60.
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f)
      .SetLoops(3, LoopType::Restart)
      .SetDelay(0.25f);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).SetLoops(2, LoopType::Yoyo);
  Frames(15);  // a still waits; b at the end of its forward pass
  EXPECT_NEAR(a, 0.0f, 1e-4f);
  EXPECT_NEAR(b, 1.0f, 1e-4f);
  Frames(15);
  // Two yoyo passes finish at the starting value, and exactly on it.
  EXPECT_EQ(b, 0.0f);
  Frames(20);
  EXPECT_GT(a, 0.0f);
  // Frame 50 is 5 frames into the third pass: a third of the time gives 1 - (2/3) * (2/3) = 0.56
  // with the default ease. Without the restart the value would still be 1.
  EXPECT_LT(a, 0.6f);  // restarted for the third pass
  Frames(10);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceOfAppendJoinIntervalAndJump) {
  Transform& cube = MakeTransform("Cube");
  const Vector3 target{1.5f, 0.5f, 0.0f};
  cube.SetPosition(target + Vector3(0.0f, 5.0f, 0.0f));
  cube.SetLocalScale(Vector3::Zero());
  std::vector<std::uint64_t> done;
  Sequence s = Tweens::MakeSequence();
  // Append starts a tween at the current end of the sequence, and Join starts one together with
  // the last appended tween. The move and first scale thus share 0 to 0.5 s, the interval lasts
  // until 1.0 s, and the second scale and the jump share the last 0.25 s.
  s.Append(Tweens::Move(cube, target, 0.5f).SetEase(Ease::OutBounce));
  s.Join(Tweens::Scale(cube, 0.25f, 0.5f));
  s.AppendInterval(0.5f);
  s.Append(Tweens::Scale(cube, 1.0f, 0.25f).SetEase(Ease::OutBack, 3.0f));
  s.Join(Tweens::Jump(cube, target, 0.5f, 1, 0.25f));
  s.OnComplete([&] { done.push_back(Time::FrameCount()); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // Tweens placed in a sequence are not counted by themselves; the sequence stands for them.
  EXPECT_EQ(Tweens::ActiveCount(), 1);

  Frames(30);
  EXPECT_EQ(cube.Position(), target);
  EXPECT_EQ(cube.LocalScale(), Vector3(0.25f, 0.25f, 0.25f));
  // This stops at frame 59, one short of the interval's end at frame 60.
  Frames(29);  // the interval: nothing moves
  EXPECT_EQ(cube.Position(), target);
  // Frame 68 is the eighth of the jump's 15 frames, close to the top of its arc, so the height
  // check has plenty of margin.
  Frames(9);
  EXPECT_GT(cube.Position().y, target.y + 0.2f);
  EXPECT_GT(cube.LocalScale().x, 0.25f);
  Frames(6);
  EXPECT_TRUE(done.empty());
  Frames(1);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], 75u);
  EXPECT_EQ(cube.Position(), target);
  EXPECT_EQ(cube.LocalScale(), Vector3::One());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceInsertCallbackPauseAndYoyoLoops) {
  float a = 0.0f;
  float b = 0.0f;
  std::vector<float> calledAt;
  Sequence s = Tweens::MakeSequence();
  s.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
  // Insert takes an absolute time. This tween runs from 0.25 to 0.75 s, overlapping the first and
  // moving the sequence's end from 0.5 to 0.75 s, which is where the callback appended next lands.
  s.Insert(0.25f, Tweens::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.5f).SetEase(Ease::Linear));
  s.AppendCallback([&] { calledAt.push_back(a + b); });
  s.SetLoops(2, LoopType::Yoyo);
  // Passing false gives the length of one loop; both loops together take twice that.
  EXPECT_FLOAT_EQ(s.Duration(false), 0.75f);

  Frames(15);  // 0.25 s: b is about to start
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.0f, 1e-4f);
  s.Pause();
  // The paused frames must not count: the sequence goes on from 0.25 s when played again.
  Frames(30);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  s.Play();
  Frames(30);  // 0.75 s: the end of the forward pass
  EXPECT_NEAR(a, 1.0f, 1e-4f);
  EXPECT_NEAR(b, 2.0f, 1e-4f);
  EXPECT_EQ(calledAt.size(), 1u);
  // Backwards from 0.75 to 0.5 s only the second tween is in range. It is halfway, at 1, while the
  // first still rests at its end.
  Frames(15);  // running back: b rewinds first
  EXPECT_NEAR(a, 1.0f, 1e-4f);
  EXPECT_NEAR(b, 1.0f, 1e-4f);
  Frames(30);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(s.IsActive());
  // The callback sits on the turning point, and running back from there does not call it again.
  EXPECT_EQ(calledAt.size(), 1u);
}

// Builds a timeline of 1.5 s, or 90 frames, on which the second tween is reached through one more
// level of nesting. The handles are kept as members so that tests can ask about each placed tween
// after acting on the outer sequence alone.
class SequenceEndTest : public TweenTest {
 protected:
  // first (0.5 s), then a nested sequence holding second (0.5 s), then third (0.5 s).
  SequenceEndTest() {
    first = Tweens::To([this] { return a; }, [this](float v) { a = v; }, 1.0f, 0.5f);
    second = Tweens::To([this] { return b; }, [this](float v) { b = v; }, 1.0f, 0.5f);
    third = Tweens::To([this] { return c; }, [this](float v) { c = v; }, 1.0f, 0.5f);
    inner = Tweens::MakeSequence();
    inner.Append(second);
    outer = Tweens::MakeSequence();
    outer.Append(first).Append(inner).Append(third);
  }

  // The order is first, inner, second, third, and the expected lists in the tests follow it. The
  // outer sequence is left out and checked separately.
  std::vector<bool> Active() const {
    return {first.IsActive(), inner.IsActive(), second.IsActive(), third.IsActive()};
  }
  std::vector<bool> Complete() const {
    return {first.IsComplete(), inner.IsComplete(), second.IsComplete(), third.IsComplete()};
  }

  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween first;
  Tween second;
  Tween third;
  Sequence inner;
  Sequence outer;
};

TEST_F(SequenceEndTest, PlacedTweensEndWithTheSequenceThatRanThem) {
  Frames(45);  // 0.75 s: first done, second half way
  // The first tween has run out but still reads active, because a placed tween stays alive until
  // the outermost sequence ends.
  EXPECT_EQ(Active(), std::vector<bool>({true, true, true, true}));
  EXPECT_EQ(Complete(), std::vector<bool>({true, false, false, false}));
  Frames(45);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_TRUE(outer.IsComplete());
  EXPECT_EQ(Active(), std::vector<bool>({false, false, false, false}));
  EXPECT_EQ(Complete(), std::vector<bool>({true, true, true, true}));
}

TEST_F(SequenceEndTest, KillingTheSequenceEndsItsTweensAndOnlyThoseThatRanOutReadComplete) {
  Frames(45);
  outer.Kill();
  EXPECT_EQ(Active(), std::vector<bool>({false, false, false, false}));
  EXPECT_EQ(Complete(), std::vector<bool>({true, false, false, false}));
  Frames(60);
  // The second tween was halfway when killed, which the default ease puts at 0.75. The third had
  // not begun, so its value was never written.
  EXPECT_NEAR(b, 0.75f, 0.01f);
  EXPECT_EQ(c, 0.0f);
}

TEST_F(SequenceEndTest, CompletingTheSequenceCompletesItsTweens) {
  // After 10 frames not even the first tween has finished, so completing must also carry through
  // the tweens that have not started.
  Frames(10);
  outer.Complete();
  EXPECT_EQ(Active(), std::vector<bool>({false, false, false, false}));
  EXPECT_EQ(Complete(), std::vector<bool>({true, true, true, true}));
  EXPECT_EQ(c, 1.0f);
}

TEST_F(TweenTest, RestartLoopsOfASequenceRunItsTweensAgainBeforeTheyReadComplete) {
  float a = 0.0f;
  Tween step = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f);
  Sequence s = Tweens::MakeSequence();
  // The interval leaves a gap in each loop where the tween has run out but the sequence has not. A
  // loop lasts 1 s, so frame 45 falls into that gap.
  s.Append(step).AppendInterval(0.5f).SetLoops(2);
  Frames(45);
  EXPECT_TRUE(step.IsComplete());
  Frames(30);  // 1.25 s: the second loop runs it again
  // Completion is undone when the next loop starts the tween again; it becomes final only with the
  // sequence's end at frame 120.
  EXPECT_FALSE(step.IsComplete());
  EXPECT_TRUE(step.IsActive());
  Frames(45);
  EXPECT_TRUE(step.IsComplete());
  EXPECT_FALSE(step.IsActive());
}

TEST_F(TweenTest, AnUpdateCallbackMayAddCallbacksWhichRunFromTheNextStep) {
  float a = 0.0f;
  int added = 0;
  Tween tween = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  bool first = true;
  tween.OnUpdate([&] {
    // The exchange lets only the first run add callbacks; otherwise 64 more would join on each
    // step. They are added while the tween is running its callbacks, so the list has to bear
    // growing during the walk.
    if (std::exchange(first, false)) {
      for (int i = 0; i < 64; ++i) {
        tween.OnUpdate([&] { ++added; });
      }
    }
  });
  Frames(1);
  EXPECT_EQ(added, 0);
  Frames(1);
  EXPECT_EQ(added, 64);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
  float scaled = 0.0f;
  float real = 0.0f;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
  // SetUpdate(true) moves the tween to unscaled time, so a time scale of zero holds only the other
  // one at its start.
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetUpdate(true);
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsSilently) {
  GameObject& object = GameObject::Create("Doomed");
  bool completed = false;
  Tweens::Move(object.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
  Frames(3);
  // The tween has most of its second left when its target goes. It has to drop out by itself,
  // without writing to the transform again or reporting completion.
  Destroy(object);
  Frames(3);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
  float a = 0.0f;
  float b = 0.0f;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).OnComplete([] {
    throw std::runtime_error("callback failed");
  });
  // An int is not a std::exception and has no message, so it takes the path that logs an unknown
  // exception. It is thrown on every update, yet the tween must still reach its end at frame 12.
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f).OnUpdate([] { throw 7; });
  Frames(12);
  EXPECT_TRUE(Log.Contains(LogType::Error, "callback failed"));
  EXPECT_TRUE(Log.ContainsSubstring(LogType::Error, "unknown exception"));
  EXPECT_EQ(b, 1.0f);
}

}  // namespace
