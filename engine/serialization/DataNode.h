// The parsed tree behind the data cursors; only the reader's own sources include this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/DataValue.h"

namespace Engine {

struct DataNode {
  DataKind Type = DataKind::Null;
  bool Boolean = false;
  // A number written without fraction or exponent; FitsInteger when it also fits 64 bits.
  bool Whole = false;
  bool FitsInteger = false;
  std::int64_t Integer = 0;
  double Number = 0.0;
  std::string Text;

  // Where the node sits: its name in the parent object, or its index in the parent array.
  const DataNode* Parent = nullptr;
  std::string Key;
  std::size_t Index = 0;
  std::vector<DataNode> Children;

  // What the loading code did with the node, for the check of keys nobody read.
  mutable bool Opened = false;
  mutable bool Read = false;
  mutable std::vector<std::string> Asked;
};

// The kind of a node as a message names it: "a string", "an array", "null", ...
const char* KindOf(const DataNode& node);

// "1 element", "3 elements".
std::string Elements(std::size_t count);

// Appends "/<key>" or "/<index>" for `child` of `parent`, writing "~" and "/" in a key as "~0" and "~1".
void AppendPathStep(std::string& path, const DataNode& parent, const DataNode& child);

struct DataTree {
  std::string File;
  DataNode Root;
};

}  // namespace Engine
