#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

namespace {

// A manifold point closer than this counts as touching; Bullet keeps points a little apart too.
constexpr btScalar TouchDistance = 0.001f;

// A point touches when it is that close or when the solver pushed through it: a fast body stopped
// short of the surface in one step has met it, and its speed before that step is the impact speed.
bool Touches(const btManifoldPoint& point) {
  return point.getDistance() <= TouchDistance || point.getAppliedImpulse() > 0.0f;
}

}  // namespace

ContactTracker::ContactTracker() {
  // Room for a busy scene's contacts from the start, so that the first steps of play do not grow them.
  constexpr std::size_t Pairs = 64;
  constexpr std::size_t NewPairs = 16;
  constexpr std::size_t PointsPerManifold = 4;
  _touching.reserve(Pairs);
  _touchingNext.reserve(Pairs);
  _scratch.reserve(Pairs);
  _events.resize(NewPairs);
  for (Event& event : _events) {
    event.Points.reserve(PointsPerManifold);
    event.Flipped.reserve(PointsPerManifold);
  }
}

void ContactTracker::Forget(std::uint64_t colliderId) {
  // Erasing keeps the remaining keys in order, which the merge in Deliver relies on.
  std::erase_if(_touching,
                [colliderId](const PairKey& key) { return key.A == colliderId || key.B == colliderId; });
}

void ContactTracker::Deliver(btCollisionDispatcher& dispatcher) {
  _scratch.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const BulletBody& a = BodyOf(*manifold.getBody0());
    const BulletBody& b = BodyOf(*manifold.getBody1());
    if (!a.IsDynamic() && !b.IsDynamic()) {
      continue;
    }
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (!Touches(point)) {
        continue;
      }
      const Collider* ca = ColliderAt(a, point.m_index0);
      const Collider* cb = ColliderAt(b, point.m_index1);
      if (ca != nullptr && cb != nullptr) {
        const std::uint64_t ia = ca->InstanceId();
        const std::uint64_t ib = cb->InstanceId();
        _scratch.push_back({ia < ib ? PairKey{ia, ib} : PairKey{ib, ia}, i});
      }
      break;
    }
  }
  std::sort(_scratch.begin(), _scratch.end(), [](const Touch& x, const Touch& y) {
    return x.Key != y.Key ? x.Key < y.Key : x.Manifold < y.Manifold;
  });
  _scratch.erase(std::unique(_scratch.begin(), _scratch.end(),
                             [](const Touch& x, const Touch& y) { return x.Key == y.Key; }),
                 _scratch.end());

  // Gather everything first: a callback may change the world and free the manifolds.
  std::size_t events = 0;
  _touchingNext.clear();
  std::size_t previous = 0;
  for (const Touch& touch : _scratch) {
    _touchingNext.push_back(touch.Key);
    while (previous < _touching.size() && _touching[previous] < touch.Key) {
      ++previous;
    }
    if (previous < _touching.size() && _touching[previous] == touch.Key) {
      continue;
    }
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(touch.Manifold);
    const BulletBody& body0 = BodyOf(*manifold.getBody0());
    const BulletBody& body1 = BodyOf(*manifold.getBody1());
    auto side = [](const BulletBody& body, Collider* collider) {
      Side s;
      s.Own = collider;
      s.Object = &collider->GetGameObject();
      s.Body = body.Body;
      s.BodyObject = &body.Object;
      if (body.IsDynamic()) {
        s.Velocity = FromBullet(body.VelocityBeforeStep);
      } else if (body.Body != nullptr) {
        s.Velocity = FromBullet(body.Rigid.getLinearVelocity());
      }
      return s;
    };
    if (events == _events.size()) {
      _events.emplace_back();
    }
    Event& event = _events[events++];
    event.Points.clear();
    Collider* c0 = nullptr;
    Collider* c1 = nullptr;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (!Touches(point)) {
        continue;
      }
      if (c0 == nullptr) {
        c0 = ColliderAt(body0, point.m_index0);
        c1 = ColliderAt(body1, point.m_index1);
      }
      const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      event.Points.push_back({FromBullet(middle), FromBullet(point.m_normalWorldOnB), point.getDistance()});
    }
    const bool swapped = c0->InstanceId() != touch.Key.A;
    event.First = side(body0, c0);
    event.Second = side(body1, c1);
    if (swapped) {
      std::swap(event.First, event.Second);
      for (ContactPoint& point : event.Points) {
        point.Normal = -point.Normal;
      }
    }
  }
  _touching.swap(_touchingNext);

  World& world = World::Current();
  // The collision borrows the points and hands them back, so their buffers serve the next steps too.
  auto deliver = [&world](const Side& self, const Side& other, std::vector<ContactPoint>& points) {
    // Both sides hear of a pair that touched in this step, even if the first side's handler has
    // since switched a collider off; a destroyed collider hears nothing.
    if (!self.Own || !other.Own) {
      return;
    }
    Collision collision(other.Own, other.Object, other.Body, self.Velocity - other.Velocity,
                        std::move(points));
    if (GameObject* object = self.Object.Get()) {
      world.SendCollisionEnter(*object, collision);
    }
    GameObject* bodyObject = self.BodyObject.Get();
    if (bodyObject != nullptr && bodyObject != self.Object.Get() && self.Body) {
      world.SendCollisionEnter(*bodyObject, collision);
    }
    points = std::move(collision._contacts);
  };
  for (std::size_t i = 0; i < events; ++i) {
    Event& event = _events[i];
    event.Flipped.assign(event.Points.begin(), event.Points.end());
    for (ContactPoint& point : event.Flipped) {
      point.Normal = -point.Normal;
    }
    deliver(event.First, event.Second, event.Points);
    deliver(event.Second, event.First, event.Flipped);
    // The handles go with the step: the buffers stay, the objects are not held.
    event.First = Side{};
    event.Second = Side{};
  }
}

}  // namespace Engine
