#include "engine/serialization/DataNode.h"

namespace Engine {

const char* KindOf(const DataNode& node) {
  switch (node.Type) {
    case DataNode::Kind::Null:
      return "null";
    case DataNode::Kind::Bool:
      return "a boolean";
    case DataNode::Kind::Number:
      return "a number";
    case DataNode::Kind::String:
      return "a string";
    case DataNode::Kind::Array:
      return "an array";
    case DataNode::Kind::Object:
      return "an object";
  }
  return "a value";
}

void AppendPathStep(std::string& path, const DataNode& parent, const DataNode& child) {
  path += '/';
  if (parent.Type == DataNode::Kind::Array) {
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
