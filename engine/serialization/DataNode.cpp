/*
 * Wording and path steps shared by the error messages of the cursors and the parser.
 */
#include "engine/serialization/DataNode.h"

namespace Engine {

const char* KindOf(const DataNode& node) {
  switch (node.Type) {
    case DataKind::Null:
      return "null";
    case DataKind::Bool:
      return "a boolean";
    case DataKind::Number:
      return "a number";
    case DataKind::String:
      return "a string";
    case DataKind::Array:
      return "an array";
    case DataKind::Object:
      return "an object";
  }
  return "a value";
}

std::string Elements(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " element" : " elements");
}

// Escapes the key one character at a time, so the "~" of an escape is never escaped again: key
// "a/b~c" appends "/a~1b~0c", while index 2 of an array appends "/2".
void AppendPathStep(std::string& path, const DataNode& parent, const DataNode& child) {
  path += '/';
  if (parent.Type == DataKind::Array) {
    path += std::to_string(child.Index);
    return;
  }
  for (const char c : child.Key) {
    if (c == '~') {
      path += "~0";
    } else if (c == '/') {
      path += "~1";
    } else {
      path += c;
    }
  }
}

}  // namespace Engine
