/*
 * Keeps two sorted lists, one of canvases and one of layout groups, that live with the current
 * run. Add puts an item at its place in world order, Remove takes it out, and Find copies the
 * usable ones into the caller's buffer.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/run/RunModules.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace Engine {

namespace {

// The world keeps its objects in the order they were made, and an object its components likewise.
std::pair<std::uint64_t, std::uint64_t> WorldOrder(const Component& component) {
  return {component.GetGameObject().InstanceId(), component.InstanceId()};
}

template <typename T>
void Insert(std::vector<T*>& list, T& item) {
  // Appending would not do: a component added late to object 3 must still come before one on
  // object 7.
  const auto at = std::upper_bound(list.begin(), list.end(), &item,
                                   [](const T* a, const T* b) { return WorldOrder(*a) < WorldOrder(*b); });
  list.insert(at, &item);
}

template <typename T>
void Collect(const std::vector<T*>& list, std::vector<T*>& found) {
  // Items stay registered while inactive or awaiting destruction, so they are filtered at each
  // lookup.
  found.clear();
  for (T* item : list) {
    const GameObject& object = item->GetGameObject();
    if (!object.DestroyRequested() && object.GetScene().IsLoaded() && object.ActiveInHierarchy() &&
        !item->DestroyRequested()) {
      found.push_back(item);
    }
  }
}

// Null without a current run, so removal and lookup then do nothing instead of needing one.
UiRegistry* Existing() {
  RunModules* run = RunModules::CurrentOrNull();
  return run != nullptr ? run->Find<UiRegistry>() : nullptr;
}

}  // namespace

void UiRegistry::Add(Canvas& canvas) {
  Insert(RunModules::Current().Get<UiRegistry>()._canvases, canvas);
}

void UiRegistry::Remove(Canvas& canvas) {
  if (UiRegistry* registry = Existing()) {
    std::erase(registry->_canvases, &canvas);
  }
}

void UiRegistry::Add(HorizontalLayoutGroup& group) {
  Insert(RunModules::Current().Get<UiRegistry>()._groups, group);
}

void UiRegistry::Remove(HorizontalLayoutGroup& group) {
  if (UiRegistry* registry = Existing()) {
    std::erase(registry->_groups, &group);
  }
}

void UiRegistry::Find(std::vector<Canvas*>& found) {
  if (UiRegistry* registry = Existing()) {
    Collect(registry->_canvases, found);
  } else {
    // Without this the caller would keep pointers from its previous lookup.
    found.clear();
  }
}

void UiRegistry::Find(std::vector<HorizontalLayoutGroup*>& found) {
  if (UiRegistry* registry = Existing()) {
    Collect(registry->_groups, found);
  } else {
    found.clear();
  }
}

}  // namespace Engine
