// What component look-ups know about component types without casting: a small number for every
// type asked about, and for each concrete component type whether it is each of those types (itself
// or a base), learnt with one cast the first time a pair comes up and read from a table after that.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

using ComponentTypeId = std::uint32_t;

ComponentTypeId NextComponentTypeId();

// The number of T, given on first use and the same for the rest of the program.
template <typename T>
ComponentTypeId ComponentTypeIdOf() {
  static const ComponentTypeId id = NextComponentTypeId();
  return id;
}

// The answers for one concrete component type.
class ComponentType {
 public:
  enum class Answer : std::uint8_t { Unknown, Yes, No };

  template <typename Concrete>
  static ComponentType& Of() {
    static ComponentType type;
    return type;
  }

  Answer Known(ComponentTypeId id) const { return id < _answers.size() ? _answers[id] : Answer::Unknown; }
  // Keeps the answer for `id` and returns it.
  bool Learn(ComponentTypeId id, bool is);

 private:
  std::vector<Answer> _answers;
};

}  // namespace Engine
