// The debug console's options, which code adds and removes while the game runs: containers of actions,
// each with a category, a name and a sort order. The windowed runner draws it (toggled with F1).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct DebugAction {
  std::string Category;
  std::string Name;
  int SortOrder = 0;
  std::function<void()> Run;
};

// A set of options owned by one piece of code (a cube, a manager), added to and removed from the console
// as a whole.
class DebugOptionContainer {
 public:
  void AddAction(std::string category, std::string name, int sortOrder, std::function<void()> action);
  void RemoveAction(const std::string& category, const std::string& name);
  const std::vector<DebugAction>& Actions() const { return _actions; }

 private:
  std::vector<DebugAction> _actions;
};

class DebugConsole {
 public:
  // The run's console; every run starts with an empty, closed one.
  static DebugConsole& Instance();

  // Adding the same container twice keeps one. The console holds containers weakly: a container (and
  // the actions that reach its owner) ends with the owner that holds it, removed or not.
  void AddOptionContainer(const std::shared_ptr<DebugOptionContainer>& container);
  void RemoveOptionContainer(const std::shared_ptr<DebugOptionContainer>& container);

  struct Category {
    std::string Name;
    std::vector<DebugAction> Actions;
  };
  // Every registered action grouped by category (categories by name), each category's actions by sort
  // order, then name.
  std::vector<Category> Categories() const;
  // Runs the first action with that category and name; false when there is none.
  bool Run(const std::string& category, const std::string& name) const;

  bool IsOpen() const { return _open; }
  void SetOpen(bool open) { _open = open; }
  void Toggle() { _open = !_open; }

 private:
  // The containers still held by their owners, in the order added.
  std::vector<std::shared_ptr<DebugOptionContainer>> Live() const;

  std::vector<std::weak_ptr<DebugOptionContainer>> _containers;
  bool _open = false;
};

}  // namespace Engine
