// Base of everything the engine owns (game objects and components): identity and a life token that
// handles (Ref<T>) read to know whether the object still exists.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/events/LifeToken.h"

namespace Engine {

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return _id; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life.Life(); }
  // True once Destroy was called on it (a game object: or on an ancestor; a component: or on its
  // object), from that moment on and not only at the end of the frame.
  virtual bool DestroyRequested() const { return _destroyRequested; }

 protected:
  Object();

 private:
  friend class World;
  LifeToken _life;
  std::uint64_t _id;
  bool _destroyRequested = false;
};

}  // namespace Engine
