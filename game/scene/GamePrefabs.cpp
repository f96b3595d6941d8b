/*
 * Builds the game's objects in code: the ball with its kicker, the ragdoll goalkeeper, the
 * particle effects and the level that holds them. A prefab here is a name plus a lambda that has
 * captured its data by value and assembles a new hierarchy when it runs; the level's lambda
 * instantiates the keeper itself but only stores the ball's prefab. The small helpers stack up:
 * Child parents an empty object, Shape and MeshShape give it a mesh, and Look, Turned, Head and
 * Shadow add theirs only when the scene is presented. Gameplay components are linked to parts
 * through Engine::Ref fields, so a part must be built before the field that points to it is set.
 * Object names are part of the contract too, since the animation clips find what they move by a
 * path of names.
 */
#include "game/scene/GamePrefabs.h"

#include <cmath>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataObject.h"
#include "game/feels/GameCamera.h"
#include "game/feels/GoalFraming.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Bomb.h"
#include "game/gameplay/EnemyEntity.h"
#include "game/gameplay/Goal.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerMemberCollider.h"
#include "game/gameplay/ShootImpactZone.h"
#include "game/gameplay/ShootStep.h"
#include "game/gameplay/ShooterEntity.h"
#include "game/managers/PoolParticle.h"
#include "game/scene/GameMeshes.h"
#include "game/scene/SharedMaterial.h"
#include "game/scene/Stadium.h"
#include "template/core/DataAssets.h"

namespace Template::Game::Scripts::Scene {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Looks the module up through the current runtime on each call and caches nothing, so a runtime
// must be current whenever a prefab is built.
Engine::RenderModule& Render() {
  return Engine::Runtime::Current().Module<Engine::RenderModule>();
}

// Parents first and sets the position afterwards, so `local` is read in the parent's frame, its
// scale and turn included.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& local = Vector3::Zero()) {
  GameObject& child = GameObject::Create(name);
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.GetTransform().SetLocalPosition(local);
  return child;
}

// Makes its mesh whether or not the scene is dressed, unlike Look and Turned below. Use it for
// parts that must exist in headless runs too, such as the bomb's shell or the goal posts. It adds
// no collider, so what it makes is not solid by itself.
GameObject& Shape(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& local,
                  const Vector3& scale, std::shared_ptr<Engine::Material> material) {
  GameObject& object = Child(parent, name, local);
  object.GetTransform().SetLocalScale(scale);
  object.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Mesh::Builtin(type));
  object.AddComponent<Engine::MeshRenderer>(std::move(material));
  return object;
}

// The same steps as Shape for a mesh made in code. The mesh is const and held by shared pointer,
// so several objects can show the same one.
GameObject& MeshShape(GameObject& parent, const std::string& name, std::shared_ptr<const Engine::Mesh> mesh,
                      const Vector3& local, const Vector3& scale,
                      std::shared_ptr<Engine::Material> material) {
  GameObject& object = Child(parent, name, local);
  object.GetTransform().SetLocalScale(scale);
  object.AddComponent<Engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<Engine::MeshRenderer>(std::move(material));
  return object;
}

// Whether a window draws the scene. The meshes that only make people and the ball look like themselves
// (and their shadows) are made only then: nothing in play reads them, so headless runs skip them.
bool Dressed() {
  return Render().Presented();
}

// A shape that is only looked at, made when the scene is dressed.
void Look(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& local,
          const Vector3& scale, std::shared_ptr<Engine::Material> material) {
  if (Dressed()) {
    Shape(parent, name, type, local, scale, std::move(material));
  }
}

// A look turned by `euler` degrees in its parent.
void Turned(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& local,
            const Vector3& scale, const Vector3& euler, std::shared_ptr<Engine::Material> material) {
  if (Dressed()) {
    Shape(parent, name, type, local, scale, std::move(material))
        .GetTransform()
        .SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
  }
}

// Without a window no child named "Shadow" exists at all, so nothing may rely on finding one. The
// parent decides what the shadow follows: the kicker's hangs from its rig, the ball's from
// whichever body is shown.
void Shadow(GameObject& parent, float radius, float strength, float fadeHeight) {
  if (!Dressed()) {
    return;
  }
  auto& shadow = Child(parent, "Shadow").AddComponent<Engine::BlobShadow>(radius, strength);
  shadow.FadeHeight = fadeHeight;
}

// The colours people are made of; the kits are the ambience's.
struct Outfit {
  // The first three stay null until the caller fills them, and Look and Turned pass them on as
  // they are, so Kicker and Goalkeeper set them before making any part. The others have defaults,
  // asked of SharedMaterial again each time an Outfit is constructed.
  std::shared_ptr<Engine::Material> Shirt;
  std::shared_ptr<Engine::Material> Shorts;
  std::shared_ptr<Engine::Material> Socks;
  std::shared_ptr<Engine::Material> Skin = SharedMaterial("Skin", Color(0.95f, 0.76f, 0.6f));
  std::shared_ptr<Engine::Material> Hair = SharedMaterial("Hair", Color(0.2f, 0.13f, 0.08f));
  std::shared_ptr<Engine::Material> Boots = SharedMaterial("Boots", Color(0.08f, 0.08f, 0.1f));
  std::shared_ptr<Engine::Material> Print = SharedMaterial("ShirtPrint", Color(0.97f, 0.97f, 0.97f));
};

// A head facing `forward` (a unit axis of its parent): skin, hair over the crown and the back, eyes and a
// nose at the front.
void Head(GameObject& parent, const Vector3& center, float size, const Vector3& forward,
          const Outfit& outfit) {
  if (!Dressed()) {
    return;
  }
  // Everything below is a multiple of `size` and sits under one child, so one number scales the
  // whole head. With a size of 0.3 an eye lies 0.126 in front of the centre and 0.051 to its side.
  GameObject& head = Child(parent, "HeadLook", center);
  Shape(head, "Face", PrimitiveType::Sphere, Vector3::Zero(), Vector3(0.92f, 1.05f, 0.95f) * size,
        outfit.Skin);
  // The hair is a second sphere overlapping the face, moved back by 0.1 and up by 0.12 of the
  // size. It sinks behind the face at the front and stands proud of it at the crown and the back,
  // so the two need no cut-out mesh. Moving it forward would bury the eyes.
  Shape(head, "Hair", PrimitiveType::Sphere, forward * (-0.1f * size) + Vector3(0.0f, 0.12f * size, 0.0f),
        Vector3(0.98f, 0.82f, 0.98f) * size, outfit.Hair);
  // The axis the eyes are spread along. For the keeper, forward (-1, 0, 0) gives (0, 0, 1); for
  // the kicker, forward (0, 0, 1) gives (1, 0, 0). A forward parallel to up would give a zero
  // vector and put both eyes in the same place.
  const Vector3 side = Vector3::Cross(Vector3::Up(), forward);
  const auto eyes = SharedMaterial("Eyes", Color(0.1f, 0.08f, 0.08f));
  for (const float s : {-1.0f, 1.0f}) {
    Shape(head, "Eye", PrimitiveType::Sphere,
          forward * (0.42f * size) + side * (0.17f * s * size) + Vector3(0.0f, 0.04f * size, 0.0f),
          Vector3(0.12f, 0.12f, 0.12f) * size, eyes);
  }
  Shape(head, "Nose", PrimitiveType::Sphere, forward * (0.47f * size) + Vector3(0.0f, -0.08f * size, 0.0f),
        Vector3(0.14f, 0.16f, 0.14f) * size, outfit.Skin);
}

// Sets up a single puff: `count` particles at time 0, which shrink to nothing over their life.
// Speed, lifetime and size are upper bounds, with the lower bound derived from them: a speed of 6
// gives 3 to 6, a lifetime of 1.2 gives 0.72 to 1.2. Callers that want a steady stream pass a
// count of 0, then switch on looping, clear the bursts and set a rate.
Engine::ParticleSystem& Burst(GameObject& object, const Color& color, int count, float speed, float lifetime,
                              float size) {
  auto& particles = object.AddComponent<Engine::ParticleSystem>();
  particles.Main.Duration = lifetime;
  particles.Main.StartLifetime = Engine::MinMaxFloat(lifetime * 0.6f, lifetime);
  particles.Main.StartSpeed = Engine::MinMaxFloat(speed * 0.5f, speed);
  particles.Main.StartSize = Engine::MinMaxFloat(size * 0.6f, size);
  particles.Main.StartColor = color;
  // In world space, particles already emitted stay where they were born when the object moves on.
  // The fire trail and the fuse depend on this to leave sparks behind a flying ball.
  particles.Main.SimulationSpace = Engine::ParticleSimulationSpace::World;
  particles.Emission.Bursts = {{0.0f, count}};
  particles.Shape.Radius = 0.2f;
  particles.SizeOverLifetime.Enabled = true;
  particles.SizeOverLifetime.Curve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  object.AddComponent<Engine::ParticleSystemRenderer>();
  return particles;
}

// The kicker's clips. Idle: a light bounce on the toes with the arms swaying. Kick: three running strides
// towards the ball with the arms pumping, the right leg drawn back and swung through the ball (the foot
// meets it at ContactTime), a follow-through and a settle.
constexpr float ContactTime = 0.5f;
// Where the kicker waits for the kick, to the left of the line through the ball.
constexpr float RunUpSide = -0.6f;
// Curve paths start below the object that carries the Animator, so "Rig/Hips/LegR" must match the
// names Kicker gives its children; rename one and the other has to follow. ContactTime is used as
// a key in most of the curves and has to stay between 0.43 and 0.62, the right leg's neighbouring
// keys, or that curve's keys fall out of order.
std::shared_ptr<const Engine::AnimatorController> KickController() {
  using Engine::AnimatedProperty;
  // Idle keys only the rig's height and the arms' swing. The rig's sideways offset and its turn
  // come from Kicker, which sets them to the first keys of the Kick clip, so the run-up starts
  // from the waiting pose without a jump.
  auto idle = std::make_shared<Engine::AnimationClip>("Idle", 1.0f, true);
  idle->SetCurve("Rig", AnimatedProperty::LocalPositionY,
                 Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.04f}, {1.0f, 0.0f}}));
  idle->SetCurve("Rig/Hips/ArmL", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, -6.0f}, {0.5f, 6.0f}, {1.0f, -6.0f}}));
  idle->SetCurve("Rig/Hips/ArmR", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, 6.0f}, {0.5f, -6.0f}, {1.0f, 6.0f}}));
  auto kick = std::make_shared<Engine::AnimationClip>("Kick", 1.0f, false);
  // The run-up carries the kicker from its mark, off to the left of the ball, to beside it two of its units
  // ahead, turning towards the kick as it arrives.
  kick->SetCurve(
      "Rig", AnimatedProperty::LocalPositionX,
      Engine::AnimationCurve({{0.0f, RunUpSide}, {0.42f, -0.2f}, {ContactTime, -0.15f}, {1.0f, -0.15f}}));
  kick->SetCurve("Rig", AnimatedProperty::LocalRotationY,
                 Engine::AnimationCurve({{0.0f, 25.0f}, {0.42f, 12.0f}, {ContactTime, 0.0f}, {1.0f, 0.0f}}));
  // These distances are in the kicker's own units and are enlarged by KickerScale: at contact the
  // rig has moved 1.15 * 1.5 = 1.725 units of the ball's frame. Changing the scale therefore
  // changes the length of the run-up as well as the figure's size.
  kick->SetCurve("Rig", AnimatedProperty::LocalPositionZ,
                 Engine::AnimationCurve(
                     {{0.0f, 0.0f}, {0.42f, 1.05f}, {ContactTime, 1.15f}, {0.7f, 1.35f}, {1.0f, 1.4f}}));
  // One hop per stride: the peaks at 0.07, 0.21 and 0.35 fall where the legs are furthest apart,
  // and the rig is down at 0.14 and 0.28 as they pass each other. The dip at 0.42 is the body
  // sinking onto the planted left leg before the strike. Retiming the strides means moving these
  // keys together with both legs and both arms.
  kick->SetCurve("Rig", AnimatedProperty::LocalPositionY,
                 Engine::AnimationCurve({{0.0f, 0.0f},
                                         {0.07f, 0.08f},
                                         {0.14f, 0.0f},
                                         {0.21f, 0.08f},
                                         {0.28f, 0.0f},
                                         {0.35f, 0.08f},
                                         {0.42f, -0.04f},
                                         {ContactTime, 0.02f},
                                         {1.0f, 0.0f}}));
  // Forward is a negative turn about x (the foot swings towards +z).
  kick->SetCurve("Rig/Hips/LegL", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, 0.0f},
                                         {0.07f, -35.0f},
                                         {0.21f, 35.0f},
                                         {0.35f, -35.0f},
                                         {0.42f, -5.0f},
                                         {ContactTime, 5.0f},
                                         {1.0f, 0.0f}}));
  // Mirrors the left leg for the first two strides, then leaves the running rhythm for the strike:
  // from 80 degrees back at 0.43 to 45 forward at contact, 125 degrees in 0.07 seconds, and on to
  // 95 at 0.62.
  kick->SetCurve("Rig/Hips/LegR", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, 0.0f},
                                         {0.07f, 35.0f},
                                         {0.21f, -35.0f},
                                         {0.35f, 30.0f},
                                         {0.43f, 80.0f},
                                         {ContactTime, -45.0f},
                                         {0.62f, -95.0f},
                                         {1.0f, 0.0f}}));
  // Each arm swings against the leg on its own side, as in running: at 0.07 the left arm is at 40
  // while the left leg is at -35. At contact the left arm comes forward as the right one goes
  // back, balancing the kicking leg.
  kick->SetCurve("Rig/Hips/ArmL", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, 0.0f},
                                         {0.07f, 40.0f},
                                         {0.21f, -40.0f},
                                         {0.35f, 40.0f},
                                         {ContactTime, -70.0f},
                                         {1.0f, 0.0f}}));
  kick->SetCurve("Rig/Hips/ArmR", AnimatedProperty::LocalRotationX,
                 Engine::AnimationCurve({{0.0f, 0.0f},
                                         {0.07f, -40.0f},
                                         {0.21f, 40.0f},
                                         {0.35f, -40.0f},
                                         {ContactTime, 50.0f},
                                         {1.0f, 0.0f}}));
  // The arms and legs hang from the hips, so this lean is added to theirs: at contact the right
  // leg stands at -45 + 4 = -41 degrees relative to the rig. A positive angle tips the chest
  // forwards, and the -10 at 0.43 leans it back while the leg is drawn.
  kick->SetCurve(
      "Rig/Hips", AnimatedProperty::LocalRotationX,
      Engine::AnimationCurve(
          {{0.0f, 8.0f}, {0.35f, 8.0f}, {0.43f, -10.0f}, {ContactTime, 4.0f}, {0.62f, 12.0f}, {1.0f, 0.0f}}));
  // Despite its name, this event fires when the foot meets the ball, halfway through the clip, and
  // not at the end of the kick. It shares ContactTime with the curves so that the event and the
  // swing cannot drift apart. The second event marks the clip's last moment.
  kick->AddEvent(ContactTime, "OnEndKick");
  kick->AddEvent(1.0f, "AfterKick");
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->AddState("Idle", idle);
  controller->AddState("Kick", kick);
  // The "Strike" trigger is the one way into Kick, and it is taken from Idle. The clip does not
  // loop, so the transition below brings the kicker back to Idle once the clip has played through.
  controller->AddTransition("Idle", "Kick").WhenTrigger("Strike");
  controller->AddTransition("Kick", "Idle").AfterExitTime(1.0f);
  return controller;
}

// Kickers are drawn larger than life so that they read from the far end of the pitch.
constexpr float KickerScale = 1.5f;

// A leg or an arm hanging from its pivot, which the kick animates.
void Leg(GameObject& hips, const std::string& name, float side, const Outfit& outfit) {
  // The pivot is made even when its meshes are not, so the clip's paths have a target in headless
  // runs. The meshes lie below it and so swing around the hip. With the hips at 0.95, the boot's
  // centre is 0.95 - 0.88 = 0.07 above the rig's origin, about half the boot's thickness of 0.15,
  // which puts the sole on the ground.
  GameObject& leg = Child(hips, name, {side * 0.11f, 0.0f, 0.0f});
  Look(leg, "Thigh", PrimitiveType::Capsule, {0.0f, -0.24f, 0.0f}, {0.16f, 0.22f, 0.16f}, outfit.Skin);
  Look(leg, "Sock", PrimitiveType::Capsule, {0.0f, -0.64f, 0.0f}, {0.14f, 0.2f, 0.14f}, outfit.Socks);
  Turned(leg, "Boot", PrimitiveType::Capsule, {0.0f, -0.88f, 0.07f}, {0.13f, 0.07f, 0.15f},
         {90.0f, 0.0f, 0.0f}, outfit.Boots);
}

void Arm(GameObject& hips, const std::string& name, float side, const Outfit& outfit) {
  GameObject& arm = Child(hips, name, {side * 0.27f, 0.64f, 0.0f});
  // Splays the arm 8 degrees away from the body, with `side` making the two mirror each other. The
  // clips key the arm's x turn and leave this z turn alone.
  arm.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, side * 8.0f));
  Look(arm, "Sleeve", PrimitiveType::Capsule, {0.0f, -0.08f, 0.0f}, {0.13f, 0.1f, 0.13f}, outfit.Shirt);
  Look(arm, "Forearm", PrimitiveType::Capsule, {0.0f, -0.3f, 0.0f}, {0.1f, 0.17f, 0.1f}, outfit.Skin);
}

GameObject& Kicker(GameObject& ballRoot, Gameplay::Ball& ball,
                   const std::shared_ptr<const Engine::AnimatorController>& kick) {
  GameObject& kicker = Child(ballRoot, "Kicker");
  kicker.SetLayer(Engine::Layers::NameToLayer("Kicker"));
  Outfit outfit;
  outfit.Shirt = SharedMaterial("KickerShirt", Color(0.85f, 0.15f, 0.2f));
  outfit.Shorts = SharedMaterial("KickerShorts", Color(0.95f, 0.95f, 0.95f));
  // The socks use the very same material object as the shirt, so recolouring the shirt's material
  // recolours both.
  outfit.Socks = outfit.Shirt;
  // This offset and the turn of 25 degrees below repeat the first keys of the Kick clip; change
  // them together, or the kicker snaps sideways when the run-up begins.
  GameObject& rig = Child(kicker, "Rig", {RunUpSide, 0.0f, 0.0f});
  rig.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 25.0f, 0.0f));
  GameObject& hips = Child(rig, "Hips", {0.0f, 0.95f, 0.0f});
  Look(hips, "Torso", PrimitiveType::Capsule, {0.0f, 0.4f, 0.0f}, {0.44f, 0.3f, 0.28f}, outfit.Shirt);
  Look(hips, "Number", PrimitiveType::Cube, {0.0f, 0.45f, -0.14f}, {0.05f, 0.2f, 0.02f}, outfit.Print);
  Look(hips, "Shorts", PrimitiveType::Capsule, {0.0f, 0.04f, 0.0f}, {0.42f, 0.16f, 0.27f}, outfit.Shorts);
  Look(hips, "Neck", PrimitiveType::Cylinder, {0.0f, 0.72f, 0.0f}, {0.1f, 0.06f, 0.1f}, outfit.Skin);
  Head(hips, {0.0f, 0.88f, 0.0f}, 0.27f, Vector3::Forward(), outfit);
  Arm(hips, "ArmL", -1.0f, outfit);
  Arm(hips, "ArmR", 1.0f, outfit);
  Leg(hips, "LegL", -1.0f, outfit);
  Leg(hips, "LegR", 1.0f, outfit);
  // Attached to the rig and not to the kicker, so that the shadow travels with the run-up, which
  // moves the rig while the kicker object stays on its mark.
  Shadow(rig, 0.75f, 0.4f, 3.0f);
  GameObject& fx = Child(kicker, "FxRoot", {0.0f, 0.2f, 0.0f});
  auto& entity = kicker.AddComponent<Gameplay::PlayerEnemy>();
  entity.FxRoot = Engine::Ref<Engine::Transform>(fx.GetTransform());
  kicker.AddComponent<Engine::Animator>().SetController(kick);
  auto& shooter = kicker.AddComponent<Gameplay::ShooterEntity>();
  shooter.Ball = Engine::Ref<Gameplay::Ball>(ball);
  shooter.Entity = Engine::Ref<Gameplay::PlayerEnemy>(entity);
  // The kicker stands 3 units behind the ball, facing it: its local pose is set by the ball's Init.
  kicker.GetTransform().SetLocalPosition({0.0f, -BallRadius, -Gameplay::Ball::KickerDistance});
  // Scales the whole figure below the kicker, FxRoot included: the hips, 0.95 up, end up at 1.425.
  // The kicker's own position is not affected, since that is measured in the ball's frame.
  kicker.GetTransform().SetLocalScale({KickerScale, KickerScale, KickerScale});
  return kicker;
}

Gameplay::ShootImpactZone& Preview(GameObject& ballRoot, const std::string& name, const Color& color) {
  GameObject& zone = Child(ballRoot, name);
  // The zone is handed back switched off, so it stays hidden until something activates it. The
  // mark and the ring are children and go on and off with it.
  zone.SetActive(false);
  const Quaternion flat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
  GameObject& mark = Child(zone, "Mark");
  mark.GetTransform().SetLocalRotation(flat);
  mark.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
  auto& markSprite = mark.AddComponent<Engine::SpriteRenderer>();
  markSprite.SetColor(color);
  GameObject& ring = Child(zone, "Ring");
  ring.GetTransform().SetLocalRotation(flat);
  auto& ringSprite = ring.AddComponent<Engine::SpriteRenderer>();
  // The ring takes the mark's colour at a fixed alpha of 0.5, whatever alpha was passed in, so the
  // mark stays the stronger of the two.
  ringSprite.SetColor(Color(color.r, color.g, color.b, 0.5f));
  auto& preview = zone.AddComponent<Gameplay::ShootImpactZone>();
  preview.GoalSprite = Engine::Ref<Engine::SpriteRenderer>(markSprite);
  preview.GrowingSprite = Engine::Ref<Engine::SpriteRenderer>(ringSprite);
  return preview;
}

// A body of the ragdoll with its capsule collider; what it looks like is added to it separately.
GameObject& Limb(const std::string& name, GameObject& parent, const Vector3& local, float radius,
                 float height, int direction) {
  // Limbs are nested in one another, so `local` is an offset from the parent limb's centre and not
  // from the root. `direction` picks the axis the capsule lies along: 1 is y, for the spine, head
  // and legs, and 2 is z, for the pelvis and the arms. Limb only creates the body; until Join is
  // called no joint ties it to its neighbour.
  GameObject& limb = Child(parent, name, local);
  limb.SetTag("Player");
  limb.SetLayer(Engine::Layers::NameToLayer("Player"));
  auto& body = limb.AddComponent<Engine::RigidBody>();
  body.SetMass(1.0f);
  body.SetDrag(0.2f);
  limb.AddComponent<Engine::CapsuleCollider>(radius, height, direction);
  auto& member = limb.AddComponent<Gameplay::Colliders::PlayerMemberCollider>();
  member.ImpactLayer = Engine::LayerMask::FromNames({"Ball", "Terrain"});
  return limb;
}

// Both objects need a RigidBody already, so call this after Limb has made the two of them. `axis`
// is the line the limb twists around, by up to 20 degrees either way, while the swing limits let
// it bend 35 degrees off that line. Pass the direction in which the limb points away from its
// parent.
void Join(GameObject& limb, GameObject& parent, const Vector3& axis) {
  auto& joint = limb.AddComponent<Engine::CharacterJoint>();
  joint.SetTwistLimits(-20.0f, 20.0f);
  joint.SetSwingLimits(35.0f, 35.0f);
  joint.SetAxis(axis);
  joint.SetConnectedBody(parent.GetComponent<Engine::RigidBody>());
}

// The goal's origin is the middle of the goal line on the ground: the mouth spans z from
// -GoalHalfWidth to GoalHalfWidth and the net runs back towards +x. A cylinder's y scale is half
// its length, which is why a post centred at GoalHeight / 2 is also scaled by GoalHeight / 2 to
// reach from the ground to the bar.
void GoalFrame(GameObject& goal) {
  const auto white = SharedMaterial("GoalPost", Color(0.97f, 0.97f, 0.97f));
  // Translucent, so that the keeper in front of it (or behind it, from the camera) always shows through.
  const auto net = SharedMaterial("GoalNet", Color(0.92f, 0.94f, 0.97f, 0.35f));
  const float post = 0.12f;
  for (const float side : {-1.0f, 1.0f}) {
    Shape(goal, side < 0 ? "LeftPost" : "RightPost", PrimitiveType::Cylinder,
          {0.0f, GoalHeight / 2, side * GoalHalfWidth}, {post, GoalHeight / 2, post}, white);
    Shape(goal, "BackPost", PrimitiveType::Cylinder, {GoalDepth, GoalHeight / 2, side * GoalHalfWidth},
          {0.05f, GoalHeight / 2, 0.05f}, net);
    Shape(goal, "SideBar", PrimitiveType::Cube, {GoalDepth / 2, GoalHeight, side * GoalHalfWidth},
          {GoalDepth, 0.04f, 0.04f}, net);
  }
  Shape(goal, "Crossbar", PrimitiveType::Cylinder, {0.0f, GoalHeight, 0.0f}, {post, GoalHalfWidth, post},
        white)
      .GetTransform()
      .SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // The net: thin cords across the back and the roof, so the pitch shows through from behind.
  for (int i = 1; i < 12; ++i) {
    // The eleven cords divide the width into twelve equal gaps: i = 6 lands on z = 0, while i = 0
    // and i = 12 would fall on the sides, where the back posts and side bars already stand, so the
    // loop leaves them out.
    const float z = -GoalHalfWidth + static_cast<float>(i) * GoalHalfWidth / 6.0f;
    Shape(goal, "NetCord", PrimitiveType::Cube, {GoalDepth, GoalHeight / 2, z}, {0.02f, GoalHeight, 0.02f},
          net);
    Shape(goal, "RoofCord", PrimitiveType::Cube, {GoalDepth / 2, GoalHeight, z}, {GoalDepth, 0.02f, 0.02f},
          net);
  }
  for (int i = 0; i < 6; ++i) {
    // Six rows over five gaps, from y = 0.02 to GoalHeight + 0.02. The small lift keeps the lowest
    // row, 0.02 thick, from sinking into the grass at y = 0.
    const float y = static_cast<float>(i) * GoalHeight / 5.0f + 0.02f;
    Shape(goal, "NetRow", PrimitiveType::Cube, {GoalDepth, y, 0.0f}, {0.02f, 0.02f, GoalHalfWidth * 2}, net);
  }
}

void Pitch(GameObject& level) {
  // The solid ground is one box under the whole pitch, while the stripes are only drawn. Centred
  // at y = -0.5 and 1 thick, its top is exactly y = 0, the height the goal and the kicks are
  // measured from. It covers x from -42 to 18 and z from -30 to 30, beyond the grass on every
  // side.
  GameObject& ground = Child(level, "Pitch", {-12.0f, -0.5f, 0.0f});
  ground.SetLayer(Engine::Layers::NameToLayer("Terrain"));
  ground.AddComponent<Engine::BoxCollider>(Vector3(60.0f, 1.0f, 60.0f));
  const auto light = SharedMaterial("GrassLight", Color(0.36f, 0.68f, 0.3f));
  const auto dark = SharedMaterial("GrassDark", Color(0.27f, 0.5f, 0.22f));
  // Lit a little from within so the chalk stays white under every ambience.
  const auto line = SharedMaterial("PitchLine", Color(0.95f, 0.97f, 0.95f), Color(0.45f, 0.45f, 0.45f));
  for (int i = 0; i < 12; ++i) {
    // Stripes are laid from behind the goal out into the field: the first is centred at 8.5 and
    // covers 10 to 7, the last at -24.5 and covers -23 to -26. Each is 3 wide, the same as the
    // step, so they meet without a gap, and their tops lie at y = 0, level with the collider.
    const float x = 10.0f - static_cast<float>(i) * 3.0f - 1.5f;
    Shape(level, "Stripe", PrimitiveType::Cube, {x, -0.05f, 0.0f}, {3.0f, 0.1f, 40.0f},
          i % 2 == 0 ? light : dark);
  }
  // Chalk a little wider than life so it reads from behind the goal.
  const float chalk = 0.3f;
  // With a thickness of 0.02 the chalk fills y from 0 to 0.02. Its top has to stay above the
  // grass, because two surfaces at the same height would flicker against each other.
  const float y = 0.01f;
  const Vector3 thin{chalk, 0.02f, chalk};
  const auto across = [&](const char* name, float x, float halfWidth) {
    Shape(level, name, PrimitiveType::Cube, {x, y, 0.0f}, {chalk, thin.y, halfWidth * 2}, line);
  };
  const auto along = [&](const char* name, float x0, float x1, float z) {
    // The two ends may come in either order. The calls below run from 0 down to a negative x, so
    // the length needs fabs: 0 to -5.5 gives a centre of -2.75 and a length of 5.5, where the
    // plain difference would be a negative scale.
    Shape(level, name, PrimitiveType::Cube, {(x0 + x1) / 2, y, z}, {std::fabs(x1 - x0), thin.y, chalk}, line);
  };
  across("GoalLine", 0.0f, 20.0f);
  across("BoxFront", -5.5f, 9.2f);
  across("AreaFront", -16.5f, 20.2f);
  for (const float side : {-1.0f, 1.0f}) {
    along("BoxSide", 0.0f, -5.5f, side * 9.2f);
    along("AreaSide", 0.0f, -16.5f, side * 20.2f);
  }
  Shape(level, "PenaltySpot", PrimitiveType::Cylinder, {-11.0f, y, 0.0f}, {0.35f, 0.01f, 0.35f}, line);
}

// Positions are set in world space after parenting, so a grouped shot starts where its own data
// says even though it hangs under the group's head. The target goes under a separate parent, and
// so does not move with the step. The shot's Group is not read here; Level walks it.
Gameplay::ShootStep& Step(GameObject& parent, const ShotData& shot, GameObject& targets, int index) {
  GameObject& object = Child(parent, "Shoot" + std::to_string(index));
  object.GetTransform().SetPosition(shot.Start);
  GameObject& target = Child(targets, "Target" + std::to_string(index));
  target.GetTransform().SetPosition(shot.Target);
  auto& step = object.AddComponent<Gameplay::ShootStep>();
  step.StartTime = shot.StartTime;
  step.TravelTime = shot.TravelTime;
  step.CurveAmount = shot.CurveAmount;
  step.CurveAltAmount = shot.CurveAltAmount;
  step.Target = Engine::Ref<Engine::Transform>(target.GetTransform());
  step.StartSlowMotion = shot.StartSlowMotion;
  step.MinTimeScale = shot.MinTimeScale;
  step.Bomb = shot.Bomb;
  return step;
}

}  // namespace

// A model's name and count are read without a fallback, while the other fields fall back to the
// defaults of ParticleModelData. The ranges rule out values that would make an effect meaningless,
// such as a burst of no particles or a lifetime of zero, which Burst also uses as the system's
// duration.
std::vector<ParticleModelData> ReadParticleModels(const std::string& name) {
  return ZNV::PrototypeTemplate::DataAssets::Read("particles", name).Read([](const Engine::DataObject& root) {
    std::vector<ParticleModelData> models;
    for (const Engine::DataValue& value : root.Array("models")) {
      const Engine::DataObject m = value.Object();
      ParticleModelData model;
      model.Name = m.String("name");
      model.Count = m.Int("count", {0, 256});
      model.Color = m.Rgba("color", model.Color);
      model.Burst = m.Int("burst", model.Burst, {1, 500});
      model.Speed = m.Float("speed", model.Speed, {0.0, 50.0});
      model.Lifetime = m.Float("lifetime", model.Lifetime, {0.05, 10.0});
      model.Size = m.Float("size", model.Size, {0.01, 5.0});
      models.push_back(model);
    }
    return models;
  });
}

namespace GamePrefabs {

// The colours repeat those given further up and down where the same names are used, in Pitch,
// Kicker, Goalkeeper and Level. Change a colour in both places so that it does not depend on which
// call comes first.
void CreateSharedMaterials() {
  SharedMaterial("GrassLight", Color(0.36f, 0.68f, 0.3f));
  SharedMaterial("GrassDark", Color(0.27f, 0.5f, 0.22f));
  SharedMaterial("KeeperKit", Color(0.15f, 0.55f, 0.95f));
  SharedMaterial("KeeperShorts", Color(0.1f, 0.12f, 0.2f));
  SharedMaterial("KickerShirt", Color(0.85f, 0.15f, 0.2f));
  SharedMaterial("KickerShorts", Color(0.95f, 0.95f, 0.95f));
  Engine::RenderModule& render = Render();
  // Only created when missing, so calling this again keeps the existing sky material together with
  // whatever has been set on it since.
  if (render.FindMaterial("Sky") == nullptr) {
    render.CreateMaterial("Sky", Engine::Shader::Find("Skybox/Gradient"));
  }
  Stadium::CreateSharedMaterials();
}

// KickController runs once, when this function is called, and the lambda keeps the result; each
// ball's kicker then gets the same const controller. What differs between balls belongs in their
// components and not in the controller.
Engine::Prefab Ball() {
  // One kick for every ball the prefab makes.
  return Engine::Prefab("Ball", [kick = KickController()]() -> GameObject& {
    GameObject& root = GameObject::Create("Ball");
    root.SetTag("Ball");
    root.SetLayer(Engine::Layers::NameToLayer("Ball"));
    auto& body = root.AddComponent<Engine::RigidBody>();
    body.SetMass(0.45f);
    // The ball starts kinematic and without gravity, so the physics neither drops nor pushes it
    // while it waits. Its mass and drag matter only once that is changed.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetDrag(0.05f);
    root.AddComponent<Engine::SphereCollider>(Gameplay::Ball::FlightRadius);
    auto& ball = root.AddComponent<Gameplay::Ball>();

    // The classic ball: white hexagons (the body, whose glow shows the timing), black pentagons and dark
    // seams between them.
    GameObject& ballBody = MeshShape(
        root, "Body", Dressed() ? GameMeshes::BallHexagons() : Engine::Mesh::Builtin(PrimitiveType::Sphere),
        Vector3::Zero(), {0.44f, 0.44f, 0.44f},
        SharedMaterial("BallSkin", Color(0.45f, 0.45f, 0.47f), Color::White()));
    // The ball's component points at this object, so it is made in headless runs as well, with a
    // plain built-in sphere in place of the panels.
    ball.Body = Engine::Ref<GameObject>(ballBody);
    if (Dressed()) {
      MeshShape(ballBody, "Patches", GameMeshes::BallPentagons(), Vector3::Zero(), Vector3::One(),
                SharedMaterial("BallPatch", Color(0.06f, 0.06f, 0.08f)));
      // A dark sphere at 0.985 of the body's size, just beneath the panels, so it shows only
      // through the gaps between them. At full size it would fight with the panels' surface.
      Shape(ballBody, "Seams", PrimitiveType::Sphere, Vector3::Zero(), {0.985f, 0.985f, 0.985f},
            SharedMaterial("BallSeam", Color(0.25f, 0.25f, 0.27f)));
    }
    Shadow(ballBody, 0.3f, 0.5f, 5.0f);

    // The bomb is a complete second body beside the normal one, with its own shadow. Both are left
    // active here; choosing which is seen is up to the code that uses Body and BodyBomb.
    GameObject& bombObject = Child(root, "Bomb");
    Shape(bombObject, "Shell", PrimitiveType::Sphere, Vector3::Zero(), {0.5f, 0.5f, 0.5f},
          SharedMaterial("BombShell", Color(0.08f, 0.08f, 0.1f), Color(0.05f, 0.0f, 0.0f)));
    Shape(bombObject, "Band", PrimitiveType::Cylinder, Vector3::Zero(), {0.52f, 0.06f, 0.52f},
          SharedMaterial("BombBand", Color(0.95f, 0.1f, 0.1f), Color(0.6f, 0.0f, 0.0f)));
    Shape(bombObject, "Cap", PrimitiveType::Cylinder, {0.0f, 0.27f, 0.0f}, {0.16f, 0.05f, 0.16f},
          SharedMaterial("BombCap", Color(0.5f, 0.5f, 0.5f)));
    Shadow(bombObject, 0.32f, 0.5f, 5.0f);
    GameObject& fuse = Child(bombObject, "Fuse", {0.0f, 0.34f, 0.0f});
    // Burst is used for its defaults and then turned into a stream. At 40 sparks a second, each
    // living at most 0.35 seconds, no more than about 14 are alive at a time.
    auto& fuseParticles = Burst(fuse, Color(1.0f, 0.7f, 0.1f), 0, 1.5f, 0.35f, 0.12f);
    fuseParticles.Main.Loop = true;
    fuseParticles.Emission.Bursts.clear();
    fuseParticles.Emission.RateOverTime = 40.0f;
    auto& bomb = bombObject.AddComponent<Gameplay::Bomb>();
    bomb.FuseParticle = Engine::Ref<Engine::ParticleSystem>(fuseParticles);
    ball.BodyBomb = Engine::Ref<Gameplay::Bomb>(bomb);

    auto& trail = root.AddComponent<Engine::TrailRenderer>();
    trail.Time = 0.35f;
    trail.StartWidth = 0.35f;
    trail.EndWidth = 0.0f;
    trail.StartColor = Color(1.0f, 1.0f, 1.0f, 0.7f);
    trail.EndColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ball.MainTrail = Engine::Ref<Engine::TrailRenderer>(trail);
    GameObject& fire = Child(root, "FireTrail");
    auto& fireParticles = Burst(fire, Color(1.0f, 0.45f, 0.05f), 0, 0.5f, 0.4f, 0.35f);
    fireParticles.Main.Loop = true;
    fireParticles.Emission.Bursts.clear();
    fireParticles.Emission.RateOverTime = 60.0f;
    // Off until the flames are wanted. The ball holds the object and not its particle system, so
    // the effect is shown by activating it.
    fire.SetActive(false);
    ball.FireTrail = Engine::Ref<GameObject>(fire);

    GameObject& altitude = Child(root, "AltitudeLine");
    auto& line = altitude.AddComponent<Engine::LineRenderer>();
    line.StartColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    line.EndColor = Color(1.0f, 1.0f, 1.0f, 0.1f);
    line.SetEnabled(false);
    ball.AltitudeLine = Engine::Ref<Engine::LineRenderer>(line);
    GameObject& marker =
        Shape(root, "GroundMarker", PrimitiveType::Cylinder, Vector3::Zero(), {0.5f, 0.005f, 0.5f},
              SharedMaterial("GroundMarker", Color(0.1f, 0.2f, 0.1f, 0.5f)));
    marker.SetActive(false);
    ball.GroundVisualizer = Engine::Ref<Engine::Transform>(marker.GetTransform());

    ball.ImpactPreview =
        Engine::Ref<Gameplay::ShootImpactZone>(Preview(root, "ImpactPreview", Color(1.0f, 0.85f, 0.2f)));
    ball.ImpactPreviewBomb =
        Engine::Ref<Gameplay::ShootImpactZone>(Preview(root, "ImpactPreviewBomb", Color(1.0f, 0.15f, 0.1f)));
    // Built last because the kicker's ShooterEntity takes a reference to the ball, while the ball
    // needs the finished shooter in return. The two end up pointing at each other, and the kicker,
    // being a child of the ball's root, lives in the ball's frame.
    ball.Shooter = Engine::Ref<Gameplay::ShooterEntity>(
        Kicker(root, ball, kick).GetComponent<Gameplay::ShooterEntity>());
    return root;
  });
}

// The colour is captured by value, because the lambda may run long after the caller's argument is
// gone.
Engine::Prefab Goalkeeper(const Color& kit) {
  return Engine::Prefab("Goalkeeper", [kit]() -> GameObject& {
    GameObject& root = GameObject::Create("Goalkeeper");
    Outfit outfit;
    outfit.Shirt = SharedMaterial("KeeperKit", kit);
    outfit.Shorts = SharedMaterial("KeeperShorts", Color(0.1f, 0.12f, 0.2f));
    outfit.Socks = outfit.Shirt;
    const auto gloves = SharedMaterial("KeeperGloves", Color(0.98f, 0.9f, 0.2f));
    const auto cuffs = SharedMaterial("GloveCuffs", Color(0.12f, 0.12f, 0.14f));
    // The keeper faces the kickers (-x); across the goal is z. Each body keeps its collider; the meshes on
    // it are only its look.
    const Vector3 front = Vector3::Left();
    // Turns a mesh's long y axis onto z, matching the limbs whose collider direction is 2. The
    // scale applies before the turn, so its y component is still the length.
    const Vector3 alongZ{90.0f, 0.0f, 0.0f};
    // The chain of offsets starts here: the spine's centre comes to 1.0 + 0.38 = 1.38 and the
    // head's to 1.86, while the shins' comes to 1.0 - 0.28 - 0.42 = 0.30. Moving the pelvis moves
    // them all, and the Stand clip below has to start from the same height.
    GameObject& pelvis = Limb("Pelvis", root, {0.0f, 1.0f, 0.0f}, 0.16f, 0.5f, 2);
    Turned(pelvis, "Shorts", PrimitiveType::Capsule, {0.0f, 0.02f, 0.0f}, {0.36f, 0.24f, 0.36f}, alongZ,
           outfit.Shorts);
    Shadow(pelvis, 0.7f, 0.45f, 5.0f);
    GameObject& spine = Limb("Spine", pelvis, {0.0f, 0.38f, 0.0f}, 0.2f, 0.62f, 1);
    Look(spine, "Jersey", PrimitiveType::Capsule, {0.0f, 0.0f, 0.0f}, {0.36f, 0.32f, 0.5f}, outfit.Shirt);
    Look(spine, "Collar", PrimitiveType::Cylinder, {0.0f, 0.3f, 0.0f}, {0.2f, 0.03f, 0.2f}, outfit.Shorts);
    Look(spine, "Neck", PrimitiveType::Cylinder, {0.0f, 0.34f, 0.0f}, {0.13f, 0.06f, 0.13f}, outfit.Skin);
    // The number 1 on the back, and the chest badge.
    Look(spine, "Number", PrimitiveType::Cube, {0.185f, 0.06f, 0.0f}, {0.02f, 0.26f, 0.06f}, outfit.Print);
    // The short slanted stroke at the top of the 1. It lies on the +x side, the keeper's back,
    // which is the side the camera sees from behind the goal; the badge is on -x.
    Turned(spine, "NumberFlag", PrimitiveType::Cube, {0.185f, 0.16f, 0.035f}, {0.02f, 0.09f, 0.04f},
           {-40.0f, 0.0f, 0.0f}, outfit.Print);
    Look(spine, "Badge", PrimitiveType::Cube, {-0.17f, 0.14f, -0.1f}, {0.02f, 0.07f, 0.06f}, outfit.Print);
    GameObject& head = Limb("Head", spine, {0.0f, 0.48f, 0.0f}, 0.15f, 0.34f, 1);
    Head(head, Vector3::Zero(), 0.3f, front, outfit);
    Join(spine, pelvis, Vector3::Up());
    Join(head, spine, Vector3::Up());
    // Side -1 is the keeper's left: facing -x, its right hand points to +z. The arms are built
    // stretched out along z, the upper arm's centre 0.36 from the middle and the lower arm's 0.34
    // further, at 0.70, so the glove ends up at 0.85.
    for (const float side : {-1.0f, 1.0f}) {
      const std::string s = side < 0.0f ? "Left" : "Right";
      GameObject& upperArm = Limb(s + "UpperArm", spine, {0.0f, 0.22f, side * 0.36f}, 0.07f, 0.36f, 2);
      Turned(upperArm, "Sleeve", PrimitiveType::Capsule, Vector3::Zero(), {0.15f, 0.2f, 0.15f}, alongZ,
             outfit.Shirt);
      GameObject& lowerArm = Limb(s + "LowerArm", upperArm, {0.0f, 0.0f, side * 0.34f}, 0.07f, 0.34f, 2);
      Turned(lowerArm, "Forearm", PrimitiveType::Capsule, {0.0f, 0.0f, -side * 0.05f}, {0.12f, 0.13f, 0.12f},
             alongZ, outfit.Shirt);
      Turned(lowerArm, "Cuff", PrimitiveType::Cylinder, {0.0f, 0.0f, side * 0.07f}, {0.15f, 0.03f, 0.15f},
             alongZ, cuffs);
      Turned(lowerArm, "Glove", PrimitiveType::Capsule, {0.0f, 0.0f, side * 0.15f}, {0.16f, 0.09f, 0.2f},
             alongZ, gloves);
      GameObject& thigh = Limb(s + "Thigh", pelvis, {0.0f, -0.28f, side * 0.12f}, 0.09f, 0.44f, 1);
      Look(thigh, "ShortsLeg", PrimitiveType::Capsule, {0.0f, 0.1f, 0.0f}, {0.21f, 0.14f, 0.21f},
           outfit.Shorts);
      Look(thigh, "Knee", PrimitiveType::Capsule, {0.0f, -0.08f, 0.0f}, {0.16f, 0.16f, 0.16f}, outfit.Skin);
      GameObject& shin = Limb(s + "Shin", thigh, {0.0f, -0.42f, 0.0f}, 0.08f, 0.42f, 1);
      Look(shin, "Sock", PrimitiveType::Capsule, {0.0f, 0.04f, 0.0f}, {0.15f, 0.18f, 0.15f}, outfit.Socks);
      Turned(shin, "Boot", PrimitiveType::Capsule, {-0.05f, -0.17f, 0.0f}, {0.13f, 0.15f, 0.14f},
             {0.0f, 0.0f, 90.0f}, outfit.Boots);
      Shadow(shin, 0.25f, 0.35f, 3.0f);
      // Each limb is joined to the one it is parented to, and the axis follows the limb as built:
      // outwards for the arms, down for the legs. Joining comes last in the loop because both
      // bodies of each pair must exist.
      Join(upperArm, spine, {0.0f, 0.0f, side});
      Join(lowerArm, upperArm, {0.0f, 0.0f, side});
      Join(thigh, pelvis, Vector3::Down());
      Join(shin, thigh, Vector3::Down());
    }
    // Standing: a slow sway of the kinematic pelvis, which the joined limbs follow.
    auto sway = std::make_shared<Engine::AnimationClip>("Stand", 2.0f, true);
    // The keys are absolute local heights and not offsets, so they must agree with the 1.0 given
    // to the pelvis above; otherwise the keeper would jump when the clip starts.
    sway->SetCurve("Pelvis", Engine::AnimatedProperty::LocalPositionY,
                   Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 0.97f}, {2.0f, 1.0f}}));
    auto standing = std::make_shared<Engine::AnimatorController>();
    standing->AddState("Stand", sway);
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(standing);
    auto& player = root.AddComponent<Gameplay::Player>();
    player.AnimController = Engine::Ref<Engine::Animator>(animator);
    player.RagdollRoot = Engine::Ref<Engine::RigidBody>(pelvis.GetComponent<Engine::RigidBody>());
    player.RagdollTorso = Engine::Ref<Engine::RigidBody>(spine.GetComponent<Engine::RigidBody>());
    player.JumpPower = 9.0f;
    GameObject& lineObject = Child(root, "TrajectoryLine");
    auto& line = lineObject.AddComponent<Engine::LineRenderer>();
    line.StartColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    line.EndColor = Color(1.0f, 1.0f, 1.0f, 0.2f);
    player.TrajectoryLine = Engine::Ref<Engine::LineRenderer>(line);
    player.LineColor = Color::White();
    return root;
  });
}

// The model is copied into the lambda, so the list it was read from may go away. The model's Count
// plays no part here: what the lambda builds is one object that fires a single burst.
Engine::Prefab Effect(const ParticleModelData& model) {
  return Engine::Prefab(model.Name, [model]() -> GameObject& {
    GameObject& root = GameObject::Create("Fx" + model.Name);
    Burst(root, model.Color, model.Burst, model.Speed, model.Lifetime, model.Size);
    root.AddComponent<Managers::PoolParticle>();
    return root;
  });
}

Engine::Prefab Level(const LevelData& data) {
  return Engine::Prefab(data.Name, [data]() -> GameObject& {
    GameObject& root = GameObject::Create("Level " + data.Name);
    auto& level = root.AddComponent<Gameplay::Level>();
    level.AmbianceTag = data.AmbianceTag;
    level.WinStopCount = data.WinStopCount;
    // Made inside the lambda, so each level built gets its own ball prefab and with it a kick
    // controller. No ball is created yet.
    level.BallPrefab = Ball();
    Pitch(root);

    GameObject& goal = Child(root, "Goal");
    GoalFrame(goal);
    goal.SetLayer(Engine::Layers::NameToLayer("Goal"));
    goal.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Mesh::Builtin(PrimitiveType::Cube));
    // Scaled to the box the goal encloses and centred in it, half the depth back and half the
    // height up. Its particle system is made while the object is active and then switched off, to
    // wait until the outline is to be shown.
    GameObject& outline = Child(goal, "Outline", {GoalDepth / 2, GoalHeight / 2, 0.0f});
    outline.GetTransform().SetLocalScale({GoalDepth, GoalHeight, GoalHalfWidth * 2});
    Burst(outline, Color(1.0f, 0.9f, 0.3f), 60, 0.3f, 0.6f, 0.15f);
    outline.SetActive(false);
    auto& cage = goal.AddComponent<Gameplay::Goal>();
    cage.OutlineParticle =
        Engine::Ref<Engine::ParticleSystem>(outline.GetComponent<Engine::ParticleSystem>());
    level.Cage = Engine::Ref<Gameplay::Goal>(cage);

    GameObject& keeper = Engine::Instantiate(Goalkeeper(Color(0.15f, 0.55f, 0.95f)), Vector3::Zero(),
                                             Quaternion::Identity(), &root.GetTransform());
    level.Player = Engine::Ref<Gameplay::Player>(keeper.GetComponent<Gameplay::Player>());

    GameObject& cameraObject = Child(root, "Camera", {12.5f, 5.0f, 0.0f});
    // Looks from behind the goal down the pitch, towards -x, tilted 15 degrees down. The line of
    // sight passes over the goal line at about 5 - 12.5 * 0.268 = 1.65 and meets the ground about
    // 6 units in front of the goal.
    cameraObject.GetTransform().SetRotation(Quaternion::Euler(15.0f, -90.0f, 0.0f));
    // The lens frames the mouth and the keeper; the keeper lens draws the keeper again over the net.
    GameObject& lensObject = Child(cameraObject, "Lens");
    lensObject.SetTag("MainCamera");
    auto& camera = lensObject.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(46.0f);
    // The ambience's sky gradient where the scene sets one, else its background colour.
    camera.SetClearFlags(Engine::CameraClearFlags::Skybox);
    camera.SetBackgroundColor(Color(0.55f, 0.75f, 0.95f));
    // This second camera sits at the lens's own position with the same field of view, so the
    // keeper it draws falls exactly on the one already drawn. It clears only the depth, keeping
    // the picture beneath, and comes one step later in the order, so the posts and the net no
    // longer cover the keeper. The field of view is copied once here; if one lens is changed
    // later, the other must be too.
    auto& keeperCamera = Child(lensObject, "KeeperLens").AddComponent<Engine::Camera>();
    keeperCamera.SetFieldOfView(camera.FieldOfView());
    keeperCamera.SetClearFlags(Engine::CameraClearFlags::Depth);
    keeperCamera.SetDepth(camera.Depth() + 1.0f);
    keeperCamera.SetCullingMask(Engine::LayerMask::FromNames({"Player"}));
    auto& framing = lensObject.AddComponent<Feels::GoalFraming>();
    framing.MouthHalfWidth = GoalHalfWidth + 0.5f;
    framing.KeeperCamera = Engine::Ref<Engine::Camera>(keeperCamera);
    // The box that conceded balls fly into, in the camera's own axes: x across the pitch, z along the view.
    // It reaches forward to just behind the goal and is wide enough for a ball conceded at a post after
    // the widest curl, which crosses its front about 6 units off the middle.
    cameraObject.AddComponent<Engine::BoxCollider>(Vector3(20.0f, 12.0f, 16.0f));
    cameraObject.AddComponent<Feels::GameCamera>();

    GameObject& burst = Child(root, "BallBurst", {0.5f, 1.5f, 0.0f});
    Burst(burst, Color(1.0f, 0.85f, 0.2f), 120, 6.0f, 1.2f, 0.25f);
    burst.SetActive(false);
    level.BallBurst = Engine::Ref<Engine::ParticleSystem>(burst.GetComponent<Engine::ParticleSystem>());

    GameObject& targets = Child(root, "Targets");
    level.Targets = Engine::Ref<Engine::Transform>(targets.GetTransform());
    GameObject& shoots = Child(root, "Shoots");
    // One counter numbers steps and targets alike, group members included. A first shot with two
    // members takes 0, 1 and 2, and the next shot takes 3. The level's list is flat and in that
    // same order, although members hang under their head in the scene. Only one level of grouping
    // is read: a member's own Group is ignored. With no shots the list stays empty.
    int index = 0;
    for (const ShotData& shot : data.Shots) {
      Gameplay::ShootStep& head = Step(shoots, shot, targets, index++);
      level.Shoots.emplace_back(head);
      for (const ShotData& member : shot.Group) {
        level.Shoots.emplace_back(Step(head.GetGameObject(), member, targets, index++));
      }
    }
    return root;
  });
}

}  // namespace GamePrefabs

}  // namespace Template::Game::Scripts::Scene
