// What places an object on the screen rather than in the world (a UI rectangle). Lines and trails on such an
// object are drawn over the screen, not through a camera: a trail records where the object is drawn and
// world-space line points are screen pixels (both with the origin at the bottom left), local line points
// are in the object's own units from its pivot, and widths are in the object's units.
#pragma once

#include <cstddef>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Component;
class GameObject;

class ScreenPlacement {
 public:
  // The object's screen placement, or nullptr for an object in the world.
  static const ScreenPlacement* Of(const GameObject& object);

  // Where a point in the object's own units, measured from its pivot, is drawn (pixels).
  virtual Vector2 LocalToScreen(Vector2 local) const = 0;
  // Screen pixels per unit of the object, for widths.
  virtual float PixelsPerUnit() const = 0;

 protected:
  ScreenPlacement() = default;
  ScreenPlacement(const ScreenPlacement&) = default;
  ScreenPlacement& operator=(const ScreenPlacement&) = default;
  ~ScreenPlacement() = default;
};

// An object's screen placement remembered from frame to frame: looked up again only once the object's
// components have changed, so an object in the world costs no look-up a frame.
class ScreenPlacementCache {
 public:
  const ScreenPlacement* Of(const GameObject& object);

 private:
  Ref<Component> _owner;
  // Valid while _owner lives: the same component, seen as its placement.
  const ScreenPlacement* _placement = nullptr;
  std::size_t _components = std::numeric_limits<std::size_t>::max();
};

}  // namespace Engine
