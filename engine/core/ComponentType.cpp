/*
 * Numbers types from 0 and grows the answer tables on demand.
 */
#include "engine/core/ComponentType.h"

namespace Engine {

ComponentTypeId NextComponentTypeId() {
  static ComponentTypeId next = 0;
  return next++;
}

bool ComponentType::Learn(ComponentTypeId id, bool is) {
  if (id >= _answers.size()) {
    // Learning id 5 in a table of 2 leaves 2 to 4 Unknown.
    _answers.resize(id + 1, Answer::Unknown);
  }
  _answers[id] = is ? Answer::Yes : Answer::No;
  return is;
}

}  // namespace Engine
