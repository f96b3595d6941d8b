/*
 * Locates a value for error messages. Path climbs the parent links to the root, the one node
 * without a parent, and Fail puts the result and the file name into a DataError.
 */
#include "engine/serialization/DataCursor.h"

#include <vector>

#include "engine/serialization/DataError.h"
#include "engine/serialization/DataNode.h"

namespace Engine {

DataCursor::DataCursor(std::shared_ptr<const DataTree> tree, const DataNode* node)
    : _tree(std::move(tree)), _node(node) {}

const std::string& DataCursor::File() const {
  return _tree->File;
}

std::string DataCursor::Path() const {
  std::vector<const DataNode*> chain;
  for (const DataNode* n = _node; n->Parent != nullptr; n = n->Parent) {
    chain.push_back(n);
  }
  std::string path;
  // The climb collected the steps leaf first, so they are written in reverse.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    AppendPathStep(path, *(*it)->Parent, **it);
  }
  return path;
}

void DataCursor::Fail(std::string message) const {
  throw DataError(File(), Path(), std::move(message));
}

}  // namespace Engine
