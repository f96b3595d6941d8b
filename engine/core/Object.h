// Base of everything the engine owns (game objects and components): identity and a life token that
// handles (Ref<T>) read to know whether the object still exists.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/LifeToken.h"

namespace Engine {

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return _id; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life.Life(); }
  // False once Destroy was called on it (or on an ancestor), even before the end of the frame.
  bool DestroyRequested() const { return _destroyRequested; }

 protected:
  Object();

 private:
  friend class World;
  LifeToken _life;
  std::uint64_t _id;
  bool _destroyRequested = false;
};

}  // namespace Engine
