/*
 * Bounds-checked access to array elements: a short array fails with both counts, such as "expected
 * at least 3 elements, found 2 elements".
 */
#include "engine/serialization/DataArray.h"

#include "engine/serialization/DataNode.h"

namespace Engine {

std::size_t DataArray::Size() const {
  return _node->Children.size();
}

DataValue DataArray::At(std::size_t index) const {
  if (index >= Size()) {
    Fail("expected at least " + Elements(index + 1) + ", found " + Elements(Size()));
  }
  return DataValue(_tree, &_node->Children[index]);
}

}  // namespace Engine
