/*
 * Keeps the modules of the current run in three views: entries in creation order, which own them,
 * a table by type index for look-up, and a list sorted by slot for the frame. Adopt fills all
 * three, and Drop and Clear empty them together.
 */
#include "engine/run/RunModules.h"

#include <algorithm>

namespace Engine {

namespace {
RunModules*& CurrentModules() {
  static RunModules* current = nullptr;
  return current;
}
}  // namespace

RunModules::RunModules() {
  if (CurrentModules() != nullptr) {
    // Throwing here means the destructor never runs for this object, so the pointer to the run
    // already going stays.
    throw std::logic_error("An engine runtime is already running");
  }
  CurrentModules() = this;
}

RunModules::~RunModules() {
  // The run stays current while its modules go, so their destructors can still call Current().
  Clear();
  CurrentModules() = nullptr;
}

RunModules& RunModules::Current() {
  RunModules* current = CurrentModules();
  if (current == nullptr) {
    throw std::logic_error("No engine runtime is running");
  }
  return *current;
}

RunModules* RunModules::CurrentOrNull() {
  return CurrentModules();
}

// Never reset between runs: a type keeps its index for the life of the process.
std::size_t Detail::NextModuleIndex() {
  static std::size_t next = 0;
  return next++;
}

void RunModules::Adopt(std::size_t index, std::shared_ptr<void> module, RuntimeModule* frame) {
  if (frame != nullptr && frame->Slot() != ModuleSlot::None) {
    const ModuleSlot slot = frame->Slot();
    // Checked before anything is changed, so a refused module leaves all three views as they were.
    for (const RuntimeModule* other : _frame) {
      if (other->Slot() == slot) {
        throw std::logic_error("Two runtime modules take the frame slot " + std::string(SlotName(slot)));
      }
    }
    // With Input and Physics listed, PhysicsFrame lands between them, at position 1.
    const auto at = std::upper_bound(_frame.begin(), _frame.end(), slot,
                                     [](ModuleSlot s, const RuntimeModule* m) { return s < m->Slot(); });
    _frame.insert(at, frame);
  } else {
    frame = nullptr;
  }
  if (_byIndex.size() <= index) {
    _byIndex.resize(index + 1, nullptr);
  }
  _byIndex[index] = module.get();
  _entries.push_back({index, std::move(module), frame});
}

void RunModules::Drop(std::size_t index) {
  const auto it =
      std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Index == index; });
  if (it == _entries.end()) {
    return;
  }
  // Out of the lists first: the module's destructor may look modules up.
  std::shared_ptr<void> module = std::move(it->Module);
  _byIndex[index] = nullptr;
  std::erase(_frame, it->Frame);
  _entries.erase(it);
  module.reset();
}

void RunModules::Clear() {
  // Reads the back afresh each round, so a module that a destructor adds is dropped too.
  while (!_entries.empty()) {
    std::shared_ptr<void> module = std::move(_entries.back().Module);
    _byIndex[_entries.back().Index] = nullptr;
    std::erase(_frame, _entries.back().Frame);
    _entries.pop_back();
    module.reset();
  }
}

}  // namespace Engine
