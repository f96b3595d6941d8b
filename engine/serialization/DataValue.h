// A cursor to one value of an authored data document, read as the type the loading code expects.
// Every reader throws DataError naming the file, the path to the value, what was expected and what
// was found. Include "engine/serialization/DataDocument.h" to have every cursor type complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/DataCursor.h"

namespace Engine {

class DataArray;
class DataObject;

// The JSON kind of a value, for fields that take more than one shape (a number or a [min, max] pair).
enum class DataKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

// Inclusive bounds of a number; the default accepts any finite float.
struct DataRange {
  double Min = -std::numeric_limits<double>::infinity();
  double Max = std::numeric_limits<double>::infinity();
};

// Inclusive bounds of a whole number; the default accepts any int.
struct DataIntRange {
  std::int64_t Min = std::numeric_limits<int>::min();
  std::int64_t Max = std::numeric_limits<int>::max();
};

// Inclusive bounds of an array's length.
struct DataSize {
  std::size_t Min = 0;
  std::size_t Max = std::numeric_limits<std::size_t>::max();
};

class DataValue : public DataCursor {
 public:
  DataKind Kind() const;
  // Any number (an integer too) within `range` that fits a float.
  float Float(DataRange range = {}) const;
  // A number written without fraction or exponent, within `range` and within int.
  int Int(DataIntRange range = {}) const;
  bool Bool() const;
  std::string String() const;
  DataObject Object() const;
  DataArray Array(DataSize size = {}) const;
  // An array of three numbers [x, y, z].
  Vector3 Vec3() const;
  // An array [r, g, b] or [r, g, b, a] of numbers from 0 to 1; alpha defaults to 1.
  Color Rgba() const;

  // A string that is one of the names of `names`, a range of {name, value} pairs such as
  //   constexpr std::pair<std::string_view, Shot> ShotNames[] = {{"straight", Shot::Straight}, ...};
  // and the value paired with it. The error lists every accepted name.
  template <typename Names>
  auto Enum(const Names& names) const {
    std::vector<std::string_view> accepted;
    for (const auto& [name, value] : names) {
      accepted.emplace_back(name);
    }
    return std::next(std::begin(names), static_cast<std::ptrdiff_t>(NameIndex(accepted)))->second;
  }

 private:
  friend class DataArray;
  friend class DataDocument;
  friend class DataObject;
  using DataCursor::DataCursor;

  std::size_t NameIndex(const std::vector<std::string_view>& accepted) const;
};

}  // namespace Engine
