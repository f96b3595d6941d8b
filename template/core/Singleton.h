// Base of plain objects with one process-wide instance, made on first use with T's argument-free
// constructor and kept until the process ends. Main thread only.
#pragma once

#include <memory>

namespace ZNV::PrototypeTemplate {

template <typename T>
class Singleton {
 public:
  static T& Instance() {
    if (_instance == nullptr) {
      _instance = std::make_unique<T>();
    }
    return *_instance;
  }

 protected:
  static inline std::unique_ptr<T> _instance;
};

}  // namespace ZNV::PrototypeTemplate
