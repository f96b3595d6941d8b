// Which collider pairs touch after each step, and OnCollisionEnter for the pairs that began touching in
// it: sent to both objects (and to the bodies that carry them), in the order of the pairs' collider ids.
// Part of the simulation's inside; included only by this module's sources.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

namespace Engine {

class ContactTracker {
 public:
  ContactTracker();
  // After a step: finds the pairs that touch now and tells the objects of those that did not before.
  void Deliver(btCollisionDispatcher& dispatcher);
  // A collider left the simulation: its pairs count as apart, so they begin again if it comes back.
  void Forget(std::uint64_t colliderId);

 private:
  struct PairKey {
    std::uint64_t A;
    std::uint64_t B;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Touch {
    PairKey Key;
    int Manifold;
  };
  struct Side {
    Ref<Collider> Own;
    Ref<GameObject> Object;
    Ref<GameObject> BodyObject;
    Ref<RigidBody> Body;
    Vector3 Velocity;
  };
  // A pair that began touching in the step, with its points as each side sees them (a manifold holds
  // at most four).
  struct Event {
    Side First;
    Side Second;
    std::vector<ContactPoint> Points;
    std::vector<ContactPoint> Flipped;
  };

  // Collider pairs touching after the last step, sorted; the next step's list is built beside it.
  std::vector<PairKey> _touching;
  std::vector<PairKey> _touchingNext;
  std::vector<Touch> _scratch;
  // The step's events, kept with their point buffers for the steps after; steps never nest (they run
  // from the frame loop), so one list serves.
  std::vector<Event> _events;
};

}  // namespace Engine
