// A pool of copies of one template object, reached through their component of type T.
#pragma once

#include "engine/core/Prefab.h"
#include "engine/events/Event.h"

namespace ZNV::PrototypeTemplate {

template <typename T>
using PoolEvent = Engine::Event<T&>;

template <typename T>
class IPool {
 public:
  virtual ~IPool() = default;

  // Raised with the instance after every Pick and every Return that put one back.
  virtual PoolEvent<T>& OnObjectPicked() = 0;
  virtual PoolEvent<T>& OnObjectReturned() = 0;
  // The template object the pool copies.
  virtual const Engine::Prefab& Prefab() const = 0;
  // How many copies are made in advance (not a limit).
  virtual int NumberToInstantiate() const = 0;
  // Makes the holders and the copies made in advance; the constructor calls it, a second call fails.
  virtual void Init() = 0;
  // An active instance: the one returned longest ago, or a new copy.
  virtual T& Pick() = 0;
  // Deactivates `instance` and keeps it for a later Pick; an instance already in the pool is ignored.
  virtual void Return(T& instance) = 0;
  // Returns `instance` after `delay` seconds of game time, whatever happens to it meanwhile.
  virtual void ReturnDelayed(T& instance, float delay) = 0;
  // Returns every picked instance, the last picked first.
  virtual void ReturnAll() = 0;
  // Returns everything and destroys every copy; the next Pick starts afresh.
  virtual void Clear() = 0;
};

}  // namespace ZNV::PrototypeTemplate
