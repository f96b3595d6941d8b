// What every cursor into an authored data document shares: the file it came from, the path to its
// value and a way to fail there. Cursors keep their document alive and are cheap to copy.
#pragma once

#include <memory>
#include <string>

namespace Engine {

struct DataNode;
struct DataTree;

class DataCursor {
 public:
  // The file name the document was parsed under, as errors show it.
  const std::string& File() const;
  // The JSON pointer to the value, such as "/steps/2/ball"; empty for the document's root.
  std::string Path() const;
  // Throws DataError for this value: for checks the typed readers cannot make themselves.
  [[noreturn]] void Fail(std::string message) const;

 protected:
  DataCursor(std::shared_ptr<const DataTree> tree, const DataNode* node);

  std::shared_ptr<const DataTree> _tree;
  const DataNode* _node;
};

}  // namespace Engine
