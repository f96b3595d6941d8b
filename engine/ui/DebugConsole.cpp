/*
 * Lists and runs debug actions kept in containers that are owned elsewhere. Categories and Run
 * both go through Live, which locks the weak pointers, so a container whose owner is gone drops
 * out of the results at once; its dead entry is swept the next time a container is added or
 * removed.
 */
#include "engine/ui/DebugConsole.h"

#include <algorithm>
#include <map>

#include "engine/run/RunModules.h"

namespace Engine {

void DebugOptionContainer::AddAction(std::string category, std::string name, int sortOrder,
                                     std::function<void()> action) {
  _actions.push_back({std::move(category), std::move(name), sortOrder, std::move(action)});
}

// Removes every action with that pair, since AddAction accepts the same pair more than once.
void DebugOptionContainer::RemoveAction(const std::string& category, const std::string& name) {
  std::erase_if(_actions, [&](const DebugAction& a) { return a.Category == category && a.Name == name; });
}

DebugConsole& DebugConsole::Instance() {
  return RunModules::Current().Get<DebugConsole>();
}

void DebugConsole::AddOptionContainer(const std::shared_ptr<DebugOptionContainer>& container) {
  if (container == nullptr) {
    return;
  }
  std::erase_if(_containers, [](const std::weak_ptr<DebugOptionContainer>& c) { return c.expired(); });
  const auto held =
      std::find_if(_containers.begin(), _containers.end(),
                   [&](const std::weak_ptr<DebugOptionContainer>& c) { return c.lock() == container; });
  if (held == _containers.end()) {
    _containers.push_back(container);
  }
}

void DebugConsole::RemoveOptionContainer(const std::shared_ptr<DebugOptionContainer>& container) {
  std::erase_if(_containers, [&](const std::weak_ptr<DebugOptionContainer>& c) {
    const auto held = c.lock();
    return held == nullptr || held == container;
  });
}

std::vector<std::shared_ptr<DebugOptionContainer>> DebugConsole::Live() const {
  std::vector<std::shared_ptr<DebugOptionContainer>> live;
  for (const auto& c : _containers) {
    if (auto held = c.lock()) {
      live.push_back(std::move(held));
    }
  }
  return live;
}

// Builds a snapshot: the actions are copied, so later changes to a container do not show in a
// result already returned. The map puts the categories in name order.
std::vector<DebugConsole::Category> DebugConsole::Categories() const {
  std::map<std::string, std::vector<DebugAction>> byName;
  for (const auto& container : Live()) {
    for (const DebugAction& a : container->Actions()) {
      byName[a.Category].push_back(a);
    }
  }
  std::vector<Category> result;
  for (auto& [name, actions] : byName) {
    // Stable, so actions equal in both sort order and name stay in the order they were added.
    std::stable_sort(actions.begin(), actions.end(), [](const DebugAction& a, const DebugAction& b) {
      return a.SortOrder != b.SortOrder ? a.SortOrder < b.SortOrder : a.Name < b.Name;
    });
    result.push_back({name, std::move(actions)});
  }
  return result;
}

bool DebugConsole::Run(const std::string& category, const std::string& name) const {
  // Held for the run: the action may remove its own container.
  const auto containers = Live();
  for (const auto& container : containers) {
    for (const DebugAction& a : container->Actions()) {
      if (a.Category == category && a.Name == name) {
        // Copied before the call: the action may remove itself from its container, which would
        // destroy the function while it runs. Returning right after keeps the loop off the changed
        // vector.
        const auto run = a.Run;
        run();
        return true;
      }
    }
  }
  return false;
}

}  // namespace Engine
