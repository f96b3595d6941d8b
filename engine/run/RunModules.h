// The state one run of the engine owns: modules of any type, made on first use, kept until the run ends
// and then dropped newest first, so that every run starts clean. Modules that run in the frame (a
// RuntimeModule with a slot) are kept in slot order besides. One run at a time, on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine {

namespace Detail {
// Numbers module types in the order the process first asks for them, so a look-up is one index.
std::size_t NextModuleIndex();
template <typename T>
std::size_t ModuleIndex() {
  static const std::size_t index = NextModuleIndex();
  return index;
}
}  // namespace Detail

class RunModules {
 public:
  // Becomes the current run's modules; std::logic_error while another run's are current.
  RunModules();
  ~RunModules();
  RunModules(const RunModules&) = delete;
  RunModules& operator=(const RunModules&) = delete;

  // The current run's modules; std::logic_error when no run is going.
  static RunModules& Current();
  // nullptr when no run is going.
  static RunModules* CurrentOrNull();

  // The module of type T, made on first use with T(RunModules&), or T() when it takes no argument. A
  // module made during a frame phase runs in the frame from the next phase on.
  template <typename T>
  T& Get();
  template <typename T>
  T* Find() const;
  // Makes the module of type T from `args`; std::logic_error when there is one already.
  template <typename T, typename... Args>
  T& Emplace(Args&&... args);
  // Drops the module of type T now, if there is one.
  template <typename T>
  void Remove() {
    Drop(Detail::ModuleIndex<T>());
  }
  // Drops every module, newest first.
  void Clear();

  // The modules that run in the frame, in slot order.
  const std::vector<RuntimeModule*>& FrameModules() const { return _frame; }

 private:
  struct Entry {
    std::size_t Index;
    std::shared_ptr<void> Module;
    RuntimeModule* Frame;
  };
  // Refuses a second module in a frame slot before the module joins (std::logic_error).
  void Adopt(std::size_t index, std::shared_ptr<void> module, RuntimeModule* frame);
  void Drop(std::size_t index);

  // In the order they were made.
  std::vector<Entry> _entries;
  // By module index; null where the run has none.
  std::vector<void*> _byIndex;
  std::vector<RuntimeModule*> _frame;
};

template <typename T>
T* RunModules::Find() const {
  const std::size_t index = Detail::ModuleIndex<T>();
  return index < _byIndex.size() ? static_cast<T*>(_byIndex[index]) : nullptr;
}

template <typename T, typename... Args>
T& RunModules::Emplace(Args&&... args) {
  if (Find<T>() != nullptr) {
    throw std::logic_error(std::string("The run has a module of type ") + typeid(T).name() + " already");
  }
  auto module = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *module;
  RuntimeModule* frame = nullptr;
  if constexpr (std::is_base_of_v<RuntimeModule, T>) {
    frame = &ref;
  }
  Adopt(Detail::ModuleIndex<T>(), std::move(module), frame);
  return ref;
}

template <typename T>
T& RunModules::Get() {
  if (T* existing = Find<T>()) {
    return *existing;
  }
  if constexpr (std::is_constructible_v<T, RunModules&>) {
    return Emplace<T>(*this);
  } else {
    return Emplace<T>();
  }
}

}  // namespace Engine
