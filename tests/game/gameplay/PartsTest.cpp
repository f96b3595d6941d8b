/*
 * Tests small gameplay parts on their own, without a scene or a level. The objects are made by
 * hand, given the components and references a part needs, and then driven by direct calls. The
 * impact preview and the curve offset are checked against tables of computed values. The goal
 * outline and the kicker are checked through the state they leave in a particle system and an
 * animator, where the frames run, or not run, between calls matter.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/BallShooter.h"
#include "game/gameplay/Goal.h"
#include "game/gameplay/ShootImpactZone.h"
#include "game/gameplay/ShootStep.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Template::Game::Scripts::Gameplay;
using Engine::GameObject;
using Engine::Vector3;

class PartsTest : public TestSupport::EngineTest {};

TEST_F(PartsTest, TheImpactPreviewGrowsWithTheFlightAndFadesInDuringItsFirstTenth) {
  GameObject& zoneObject = GameObject::Create("Zone");
  GameObject& mark = GameObject::Create("Mark");
  GameObject& ring = GameObject::Create("Ring");
  auto& zone = zoneObject.AddComponent<ShootImpactZone>();
  // One curve drives both size and opacity. The ring's scale reads it at the flight time: 0.05
  // gives 0.2 + 0.7 * 0.05 = 0.235. Alpha reads it at ten times that, up to 1: 0.05 gives the
  // value at 0.5, which is 0.55, and from 0.1 on it stays 0.9.
  zone.AlphaCurve = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 0.9f);
  zone.GoalSprite = Engine::Ref<Engine::SpriteRenderer>(mark.AddComponent<Engine::SpriteRenderer>());
  zone.GrowingSprite = Engine::Ref<Engine::SpriteRenderer>(ring.AddComponent<Engine::SpriteRenderer>());
  // Turned on purpose, so that the identity rotation expected below proves that the preview
  // straightens the zone.
  zoneObject.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 40, 0));
  struct Case {
    float Time;
    float Scale;
    float Alpha;
    bool Shown;
  };
  for (const Case& c : std::vector<Case>{{0.0f, 0.2f, 0.2f, true},
                                         {0.05f, 0.235f, 0.55f, true},
                                         {0.1f, 0.27f, 0.9f, true},
                                         {0.5f, 0.55f, 0.9f, true},
                                         {1.0f, 0.9f, 0.9f, false}}) {
    SCOPED_TRACE(c.Time);
    // A preview at time 1 hides the zone, so switching it on here keeps the cases independent of
    // their order.
    zoneObject.SetActive(true);
    zone.PreviewShootImpact({1, 0, 2}, c.Time);
    EXPECT_EQ(mark.GetTransform().Position(), Vector3(1, 0, 2));
    EXPECT_EQ(ring.GetTransform().Position(), Vector3(1, 0, 2));
    EXPECT_NEAR(ring.GetTransform().LocalScale().x, c.Scale, 1e-5f);
    EXPECT_NEAR(zone.GoalSprite->GetColor().a, c.Alpha, 1e-5f);
    EXPECT_EQ(zoneObject.GetTransform().Rotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(zoneObject.ActiveSelf(), c.Shown);
  }
}

TEST_F(PartsTest, TheCurveOffsetLiesAcrossTheKickAndUp) {
  struct Case {
    Vector3 From, To;
    float Side, Up;
    Vector3 Expected;
  };
  // The side direction is the up axis crossed with the kick direction, at unit length. A kick
  // along +x with side 2 gives z -2, whatever the distance of 10, and a kick along +z gives +x. A
  // vertical kick has no sideways direction, so side 3 drops out and just the 2 upwards remains.
  for (const Case& c : std::vector<Case>{{{-10, 0, 0}, {0, 0, 0}, 2, 1, {0, 1, -2}},
                                         {{0, 0, -5}, {0, 0, 5}, 1, 0, {1, 0, 0}},
                                         {{0, 5, 0}, {0, 0, 0}, 3, 2, {0, 2, 0}}}) {
    const Vector3 offset = ShootStep::FormatCurve(c.From, c.To, c.Side, c.Up);
    EXPECT_NEAR(offset.x, c.Expected.x, 1e-5f);
    EXPECT_NEAR(offset.y, c.Expected.y, 1e-5f);
    EXPECT_NEAR(offset.z, c.Expected.z, 1e-5f);
  }
}

TEST_F(PartsTest, GoalFeedbackRestartsItsOutlineAndTheVariantKickerKicksOnce) {
  GameObject& goal = GameObject::Create("Goal");
  GameObject& outline = GameObject::Create("Outline");
  outline.GetTransform().SetParent(&goal.GetTransform());
  auto& particles = outline.AddComponent<Engine::ParticleSystem>();
  particles.Main.Duration = 1.0f;
  particles.Emission.RateOverTime = 50.0f;
  auto& cage = goal.AddComponent<Goal>();
  cage.OutlineParticle = Engine::Ref<Engine::ParticleSystem>(particles);
  // Lets the outline run long enough to have a clock reading clearly above 0 to compare with.
  Frames(30);
  ASSERT_TRUE(particles.IsPlaying());
  const float before = particles.Time();
  ASSERT_GT(before, 0.3f);
  cage.Feedback();
  Frames(1);
  EXPECT_TRUE(particles.IsPlaying());
  // Without a restart one more frame would have moved the clock on from before, so a smaller value
  // shows that Feedback began the effect again.
  EXPECT_LT(particles.Time(), before);

  GameObject& shooterObject = GameObject::Create("Shooter");
  auto& shooter = shooterObject.AddComponent<BallShooter>();
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->AddState("Idle", std::make_shared<Engine::AnimationClip>("Idle", 1.0f, true));
  controller->AddState("Kick", std::make_shared<Engine::AnimationClip>("Kick", 0.2f, false));
  controller->AddTransition("Idle", "Kick").WhenTrigger("Strike");
  auto& animator = shooterObject.AddComponent<Engine::Animator>();
  animator.SetController(controller);
  shooter.AnimController = Engine::Ref<Engine::Animator>(animator);
  shooter.StartShoot();
  // No frame runs after StartShoot, so the animator has not yet used up the trigger and it can
  // still be read.
  EXPECT_TRUE(animator.GetTrigger("Strike"));
  // Cleared by hand, because a trigger left over from the first kick would look like a second one.
  // If it stays clear after the next call, the kicker ignored that call.
  animator.ResetTrigger("Strike");
  shooter.StartShoot();
  EXPECT_FALSE(animator.GetTrigger("Strike"));
}

}  // namespace
