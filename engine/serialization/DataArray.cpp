#include "engine/serialization/DataArray.h"

#include "engine/serialization/DataNode.h"

namespace Engine {

std::size_t DataArray::Size() const {
  return _node->Children.size();
}

DataValue DataArray::At(std::size_t index) const {
  if (index >= Size()) {
    Fail("expected an element " + std::to_string(index) + ", found " + std::to_string(Size()) + " elements");
  }
  return DataValue(_tree, &_node->Children[index]);
}

}  // namespace Engine
