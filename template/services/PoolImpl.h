// Recycles copies of a template object. Taken instances are active under a "Picked <name>" holder;
// returned ones are inactive under "In Pool <name>" and are reused oldest-returned first. The pool
// grows on demand and destroys its instances only in Clear.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/events/LifeToken.h"
#include "engine/routines/Routine.h"
#include "kits/base_kit/utils/Precondition.h"
#include "template/core/TypeName.h"
#include "template/services/IPool.h"

namespace ZNV::PrototypeTemplate {

template <typename T>
class PoolImpl final : public IPool<T> {
 public:
  // `parent` receives the pool's holder object and runs the delayed returns. Throws PreconditionException
  // ("Object is null") for an empty prefab or a null parent.
  PoolImpl(Engine::Prefab prefab, int numberToInstantiate, Engine::Behaviour* parent)
      : _prefab(std::move(prefab)), _numberToInstantiate(numberToInstantiate) {
    if (!_prefab.Valid()) {
      Kit::BaseKit::Utils::Precondition::CheckNotNull(nullptr);
    }
    Kit::BaseKit::Utils::Precondition::CheckNotNull(parent);
    _parent = Engine::Ref<Engine::Behaviour>(parent);
    Init();
  }

  PoolEvent<T>& OnObjectPicked() override { return _onObjectPicked; }
  PoolEvent<T>& OnObjectReturned() override { return _onObjectReturned; }
  const Engine::Prefab& Prefab() const override { return _prefab; }
  int NumberToInstantiate() const override { return _numberToInstantiate; }

  void Init() override {
    if (_isInit) {
      throw std::logic_error(TypeName<PoolImpl>() + " Pool is already Init");
    }
    const std::string& name = _prefab.Name();
    Engine::GameObject& poolParent = Engine::GameObject::Create(name + " Pool");
    poolParent.GetTransform().SetParent(&_parent->GetTransform());
    Engine::GameObject& picked = Engine::GameObject::Create("Picked " + name);
    picked.GetTransform().SetParent(&poolParent.GetTransform());
    Engine::GameObject& inPool = Engine::GameObject::Create("In Pool " + name);
    inPool.GetTransform().SetParent(&poolParent.GetTransform());
    _poolParent = Engine::Ref<Engine::GameObject>(poolParent);
    _pickedParent = Engine::Ref<Engine::GameObject>(picked);
    _inPoolParent = Engine::Ref<Engine::GameObject>(inPool);
    _pool.clear();
    _picked.clear();
    _isInit = true;
    // Taken all at once before any goes back: taking and returning one at a time would reuse a single copy.
    std::vector<T*> warm;
    for (int i = 0; i < _numberToInstantiate; ++i) {
      warm.push_back(&Take());
    }
    for (T* instance : warm) {
      PutBack(*instance);
    }
  }

  T& Pick() override {
    T& instance = Take();
    _onObjectPicked.Raise(instance);
    return instance;
  }

  void Return(T& instance) override {
    if (InPool(instance)) {
      return;
    }
    PutBack(instance);
    _onObjectReturned.Raise(instance);
  }

  // Returns the instance after `delay` seconds of game time, whatever happens to it meanwhile: only the
  // destruction of the parent (or of the instance) cancels the return.
  void ReturnDelayed(T& instance, float delay) override {
    if (InPool(instance)) {
      return;
    }
    _parent->StartRoutine(DelayedReturn(Engine::Ref<PoolImpl>(this), Engine::Ref<T>(instance), delay));
  }

  void ReturnAll() override {
    const std::vector<Engine::Ref<T>> picked = _picked;
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
      if (T* instance = it->Get()) {
        Return(*instance);
      }
    }
  }

  // Lets a pending delayed return know that its pool is gone.
  const std::shared_ptr<Engine::ObjectLife>& Life() const { return _life.Life(); }

  void Clear() override {
    ReturnAll();
    if (Engine::GameObject* poolParent = _poolParent.Get()) {
      Engine::Destroy(*poolParent);
    }
    _pool.clear();
    _picked.clear();
    _isInit = false;
  }

 private:
  static Engine::Routine DelayedReturn(Engine::Ref<PoolImpl> pool, Engine::Ref<T> instance, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (pool && instance) {
      pool->Return(*instance);
    }
  }

  bool InPool(const T& instance) const {
    return std::any_of(_pool.begin(), _pool.end(),
                       [&](const Engine::Ref<T>& r) { return r.Get() == &instance; });
  }

  T& Take() {
    if (!_isInit) {
      Init();
    }
    T* instance = nullptr;
    while (instance == nullptr && !_pool.empty()) {
      // An instance destroyed from outside is skipped.
      instance = _pool.front().Get();
      _pool.pop_front();
    }
    if (instance == nullptr) {
      Engine::GameObject& copy = Engine::Instantiate(_prefab, nullptr);
      copy.SetName(_prefab.Name() + " instance");
      instance = copy.GetComponent<T>();
      if (instance == nullptr) {
        Engine::Destroy(copy);
        throw std::logic_error("The prefab " + _prefab.Name() + " has no " + TypeName<T>() + " component");
      }
    }
    _picked.emplace_back(instance);
    instance->GetTransform().SetParent(&_pickedParent->GetTransform(), true);
    instance->GetGameObject().SetActive(true);
    return *instance;
  }

  void PutBack(T& instance) {
    // A foreign instance may come back to a cleared pool: it joins a fresh one.
    if (!_isInit) {
      Init();
    }
    _pool.emplace_back(instance);
    const auto picked = std::find_if(_picked.begin(), _picked.end(),
                                     [&](const Engine::Ref<T>& r) { return r.Get() == &instance; });
    if (picked != _picked.end()) {
      _picked.erase(picked);
    }
    instance.GetTransform().SetParent(&_inPoolParent->GetTransform(), true);
    instance.GetGameObject().SetActive(false);
  }

  Engine::Prefab _prefab;
  int _numberToInstantiate;
  Engine::Ref<Engine::Behaviour> _parent;
  Engine::Ref<Engine::GameObject> _poolParent;
  Engine::Ref<Engine::GameObject> _pickedParent;
  Engine::Ref<Engine::GameObject> _inPoolParent;
  std::deque<Engine::Ref<T>> _pool;
  std::vector<Engine::Ref<T>> _picked;
  bool _isInit = false;
  PoolEvent<T> _onObjectPicked;
  PoolEvent<T> _onObjectReturned;
  Engine::LifeToken _life;
};

}  // namespace ZNV::PrototypeTemplate
