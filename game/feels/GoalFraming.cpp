/*
 * Places the lens on a line through a focus point on the goal line, from two numbers: the centre
 * across the goal and the scale of the distance to the focus. Each LateUpdate reads the keeper's
 * bodies, derives the wanted framing from them and eases both numbers towards it. KeeperScale then
 * raises the scale at once if a body would still leave the view. Place writes the result relative
 * to the parent's rest pose, which Start reads once.
 */
#include "game/feels/GoalFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"

namespace Template::Game::Scripts::Feels {

namespace {

// Viewport point of `world` seen from `position` with `rotation`; z is the depth in front of the lens.
Engine::Vector3 Project(const Engine::Camera& camera, const Engine::Vector3& position,
                        const Engine::Quaternion& rotation, const Engine::Vector3& world) {
  const Engine::Vector3 view = Engine::Quaternion::Inverse(rotation) * (world - position);
  const float halfHeight = std::tan(camera.FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * camera.Aspect();
  // The floor keeps the division finite for a point beside or behind the lens; the unclamped z is
  // returned so that the caller can tell such points apart.
  const float depth = std::max(view.z, 0.01f);
  return {0.5f + 0.5f * view.x / (depth * halfWidth), 0.5f + 0.5f * view.y / (depth * halfHeight), view.z};
}

}  // namespace

void GoalFraming::Start() {
  _rotation = Engine::Quaternion::Euler(Pitch, -90.0f, 0.0f);
  // The parent's pose is taken as its rest pose, so it must not be displaced by a shake when this
  // runs.
  if (const Engine::Transform* rest = GetTransform().Parent()) {
    _restPosition = rest->Position();
    _restRotation = rest->Rotation();
  }
  CollectKeeper();
  _started = true;
  ReadKeeper();
  const Framing home = Wanted();
  _centre = home.Centre;
  _scale = std::max(home.Scale, KeeperScale(_centre));
  Place();
}

void GoalFraming::CollectKeeper() {
  const Gameplay::Level* level = GetGameObject().GetComponentInParent<Gameplay::Level>();
  Gameplay::Player* keeper = level != nullptr ? level->Player.Get() : nullptr;
  if (keeper == nullptr) {
    return;
  }
  _keeper = Engine::Ref<Gameplay::Player>(keeper);
  // The keeper's look draws on its own layer, which the keeper camera draws again over the net.
  const int layer = Engine::Layers::NameToLayer("Player");
  for (Engine::Renderer* renderer : keeper->GetComponentsInChildren<Engine::Renderer>(true)) {
    renderer->GetGameObject().SetLayer(layer);
  }
}

void GoalFraming::ReadKeeper() {
  _bodies.clear();
  const Gameplay::Player* keeper = _keeper.Get();
  if (keeper == nullptr) {
    return;
  }
  for (const auto& body : keeper->Bodies()) {
    if (const Engine::RigidBody* b = body.Get()) {
      _bodies.push_back(b->GetTransform().Position());
    }
  }
  if (_bodies.empty()) {
    // Before the keeper has gathered its bodies: its standing place.
    _bodies.push_back(keeper->GetTransform().Position() + Engine::Vector3(0.0f, FocusHeight, 0.0f));
  }
}

float GoalFraming::KeeperScale(float centre) const {
  const Engine::Camera* camera = GetComponent<Engine::Camera>();
  if (camera == nullptr) {
    return 1.0f;
  }
  const Engine::Vector3 focus(0.0f, FocusHeight, centre);
  const Engine::Vector3 home = HomePosition + Engine::Vector3(0.0f, 0.0f, centre);
  float scale = 1.0f;
  // Points near the focus's plane move towards its image in proportion as the lens pulls back; two more
  // passes correct for the depth of the others.
  for (int pass = 0; pass < 3; ++pass) {
    const Engine::Vector3 position = focus + (home - focus) * scale;
    const Engine::Vector3 f = Project(*camera, position, _rotation, focus);
    float worst = 1.0f;
    for (const Engine::Vector3& body : _bodies) {
      for (const Engine::Vector3& offset :
           {Engine::Vector3(0.0f, 0.0f, BodyMargin), Engine::Vector3(0.0f, 0.0f, -BodyMargin),
            Engine::Vector3(0.0f, BodyMargin, 0.0f), Engine::Vector3(0.0f, -BodyMargin, 0.0f)}) {
        const Engine::Vector3 v = Project(*camera, position, _rotation, body + offset);
        // Each ratio is the point's distance from the focus's image as a share of the room to the
        // limit on that side, so 1 is exactly on the limit. With the focus at 0.5 and a margin of
        // 0.03, a point at x = 1.2 gives 0.7 / 0.47, about 1.49, and the lens pulls back by that
        // factor. The focus's image itself has to lie inside the limits, or the divisors lose
        // their sign.
        const float right = (v.x - f.x) / (1.0f - EdgeMargin - f.x);
        const float left = (f.x - v.x) / (f.x - EdgeMargin);
        const float up = (v.y - f.y) / (TopLimit - f.y);
        const float down = (f.y - v.y) / (f.y - EdgeMargin);
        // A point at or behind the lens has no usable image, so it asks for at least twice the
        // distance.
        worst = std::max({worst, right, left, up, down, v.z <= 0.0f ? 2.0f : 0.0f});
      }
    }
    scale *= worst;
    if (worst <= 1.0001f) {
      break;
    }
  }
  return scale;
}

// Widens the mouth's span to take in the bodies. A body at z = 5 with the default margin stretches
// -4.1..4.1 to -4.1..5.7, which gives a centre of 0.8 and a scale of 4.9 / 4.1, about 1.2. The
// scale does not go below 1.
GoalFraming::Framing GoalFraming::Wanted() const {
  float low = -MouthHalfWidth;
  float high = MouthHalfWidth;
  for (const Engine::Vector3& body : _bodies) {
    low = std::min(low, body.z - BodyMargin);
    high = std::max(high, body.z + BodyMargin);
  }
  Framing wanted;
  wanted.Centre = (low + high) * 0.5f;
  wanted.Scale = std::max(1.0f, (high - low) * 0.5f / MouthHalfWidth);
  return wanted;
}

void GoalFraming::LateUpdate() {
  if (!_started) {
    return;
  }
  ReadKeeper();
  const Framing wanted = Wanted();
  // The share of the gap closed this frame, independent of the frame rate: about 0.058 for 0.02 s
  // at a rate of 3.
  const float k = 1.0f - std::exp(-EaseRate * Engine::Time::DeltaTime());
  _centre += (wanted.Centre - _centre) * k;
  _scale += (wanted.Scale - _scale) * k;
  // The ease alone would lag behind a fast dive, so the widening is applied in full. It is
  // computed for the eased centre, which is where the lens will stand.
  _scale = std::max(_scale, KeeperScale(_centre));
  Place();
}

void GoalFraming::Place() {
  const Engine::Vector3 focus(0.0f, FocusHeight, _centre);
  const Engine::Vector3 home = HomePosition + Engine::Vector3(0.0f, 0.0f, _centre);
  const Engine::Vector3 position = focus + (home - focus) * _scale;
  Engine::Transform& t = GetTransform();
  if (t.Parent() == nullptr) {
    t.SetPosition(position);
    t.SetRotation(_rotation);
    return;
  }
  // Uses the parent's rest pose, not its current one: cancelling the current pose would cancel the
  // shake as well.
  const Engine::Quaternion toRest = Engine::Quaternion::Inverse(_restRotation);
  t.SetLocalPosition(toRest * (position - _restPosition));
  t.SetLocalRotation(toRest * _rotation);
}

}  // namespace Template::Game::Scripts::Feels
