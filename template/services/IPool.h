// A pool of copies of one template object, reached through their component of type T.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace ZNV::PrototypeTemplate {

template <typename T>
using PoolEvent = Engine::Event<T&>;

template <typename T>
class IPool {
 public:
  virtual ~IPool() = default;

  virtual PoolEvent<T>& OnObjectPicked() = 0;
  virtual PoolEvent<T>& OnObjectReturned() = 0;
  virtual const Engine::Prefab& Prefab() const = 0;
  virtual int NumberToInstantiate() const = 0;
  virtual void Init() = 0;
  virtual T& Pick() = 0;
  virtual void Return(T& instance) = 0;
  virtual void ReturnDelayed(T& instance, float delay) = 0;
  virtual void ReturnAll() = 0;
  virtual void Clear() = 0;
};

}  // namespace ZNV::PrototypeTemplate
