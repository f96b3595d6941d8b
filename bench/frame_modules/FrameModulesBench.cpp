// One headless frame of a busy scene's animation, tween, particle and trail work: 10 animated kickers,
// 60 running tweens, 10 looping particle effects and 2 trails.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

// Builds the one controller that the ten kickers share. The clip names its curves "Leg", "Arm" and
// "Head", the same names BM_Frame gives the child objects, so a rename has to be made in both
// places.
std::shared_ptr<AnimatorController> Kicker() {
  auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
  for (const char* part : {"Leg", "Arm", "Head"}) {
    // The rotation begins and ends at 0 with its peak of 30 at half a second, so it joins up when
    // the clip starts over.
    idle->SetCurve(part, AnimatedProperty::LocalRotationX,
                   AnimationCurve{{0.0f, 0.0f}, {0.5f, 30.0f}, {1.0f, 0.0f}});
    idle->SetCurve(part, AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.1f));
  }
  idle->AddEvent(0.5f, "Step");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", idle);
  return controller;
}

void BM_Frame(benchmark::State& state) {
  Runtime runtime;
  const auto controller = Kicker();
  int steps = 0;
  for (int i = 0; i < 10; ++i) {
    GameObject& kicker = GameObject::Create("Kicker");
    for (const char* part : {"Leg", "Arm", "Head"}) {
      GameObject::Create(part).GetTransform().SetParent(&kicker.GetTransform());
    }
    auto& animator = kicker.AddComponent<Animator>();
    animator.SetController(controller);
    // The name has to match the event the clip carries at 0.5 s. The callback holds steps by
    // reference, so steps has to stay in scope while frames run.
    animator.BindEvent(animator, "Step", [&steps] { ++steps; });
  }
  for (int i = 0; i < 60; ++i) {
    Transform& t = GameObject::Create("Tweened").GetTransform();
    // One move lasts 0.75 s and would be over before the measurement starts; the loops keep it
    // running.
    Tweens::Move(t, {static_cast<float>(i), 1.0f, 0.0f}, 0.75f).SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) {
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>();
    system.Main.Loop = true;
    // At 40 particles a second living half a second, the rate alone keeps about 20 alive per
    // effect.
    system.Main.StartLifetime = 0.5f;
    system.Emission.RateOverTime = 40.0f;
    system.Emission.Bursts = {{0.0f, 10}};
  }
  for (int i = 0; i < 2; ++i) {
    GameObject& hand = GameObject::Create("Hand");
    hand.AddComponent<TrailRenderer>();
    Tweens::Move(hand.GetTransform(), {3.0f, 0.0f, 0.0f}, 0.75f).SetLoops(-1, LoopType::Yoyo);
  }
  // Warm-up, so that the timed frames see particles and trails already built up.
  runtime.Run(120);
  for (auto _ : state) {
    runtime.Tick();
  }
  benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
