// Base of scene components of which one instance at a time is registered, as in
// `class GameGraph : public MonoSingleton<GameGraph>`. A second component that wakes while one is
// registered is reported on the error log and its object destroyed.
//
// A deriving class that overrides Awake or OnDestroy calls this base's version first.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "template/core/TypeName.h"

namespace ZNV::PrototypeTemplate {

template <typename T>
class MonoSingleton : public Engine::Behaviour {
 public:
  // The registered instance, or nullptr until the first component of type T has woken (and again once it
  // is destroyed).
  static T* Instance() { return _instance.Get(); }

  // Scene settings, read when the component wakes.
  bool DontDestroyOnLoad = false;
  bool HideAtLaunch = false;

 protected:
  void Awake() override {
    if (T* registered = _instance.Get()) {
      Engine::Log::Error("MonoSingleton [" + registered->Name() + " (" + TypeName<T>() + ")] allready exist");
      Engine::Destroy(GetGameObject());
      return;
    }
    _instance = Engine::Ref<T>(GetComponent<T>());
    if (DontDestroyOnLoad) {
      Engine::DontDestroyOnLoad(GetGameObject());
    }
    GetGameObject().SetActive(!HideAtLaunch);
  }

  void OnDestroy() override {
    if (T* registered = _instance.Get();
        registered != nullptr && static_cast<MonoSingleton*>(registered) == this) {
      _instance.Reset();
    }
  }

  static inline Engine::Ref<T> _instance;
};

}  // namespace ZNV::PrototypeTemplate
