// An authored data file (a level, a preset, a tuning) parsed into a tree that typed cursors read.
// Parsing refuses nesting deeper than JsonReader::MaxDepth, repeated keys and anything not JSON;
// every fault is a DataError naming the file, the path to the value and what was expected.
//
//   const DataDocument doc = DataDocument::Parse(text, "levels/level_03.json");
//   const Level level = doc.Read([](const DataObject& root) { return Level::From(root); });
//
// Read runs the loading code on the root object and then rejects any key it never asked for, so a
// misspelled key is an error rather than a silently used default. Loading is single-threaded: the
// cursors record what they read in the document.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataError.h"
#include "engine/serialization/DataObject.h"
#include "engine/serialization/DataValue.h"

namespace Engine {

class DataDocument {
 public:
  // `file` is the name errors give, such as "levels/level_03.json". Throws DataError.
  static DataDocument Parse(std::string_view text, std::string file);

  const std::string& File() const;
  DataValue Root() const;

  // Throws DataError at the first member (in file order) of an object the loading code opened but whose
  // key it never asked for, listing the keys it did ask for. Objects never opened are not checked.
  void RejectUnreadKeys() const;

  // read(Root().Object()), then RejectUnreadKeys(); returns what `read` returned, if anything.
  template <typename F>
  auto Read(F&& read) const {
    if constexpr (std::is_void_v<std::invoke_result_t<F, const DataObject&>>) {
      std::forward<F>(read)(Root().Object());
      RejectUnreadKeys();
    } else {
      auto result = std::forward<F>(read)(Root().Object());
      RejectUnreadKeys();
      return result;
    }
  }

 private:
  explicit DataDocument(std::shared_ptr<DataTree> tree);

  std::shared_ptr<const DataTree> _tree;
};

}  // namespace Engine
