/*
 * Turns the parsed node behind a cursor into the C++ type the caller asks for. Each typed reader
 * tests the node's kind first, then any size or bounds, and only then returns a copy of the value,
 * or for objects and arrays a further cursor on the same tree. A mismatch goes to Fail, which must
 * not return, because the code after it relies on the test having passed.
 */
#include "engine/serialization/DataValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/serialization/DataArray.h"
#include "engine/serialization/DataNode.h"
#include "engine/serialization/DataObject.h"

namespace Engine {

namespace {

// An integer is printed from its 64-bit value, since a double would turn 9007199254740993 into
// 9007199254740992.
std::string NumberText(const DataNode& node) {
  return node.FitsInteger ? std::to_string(node.Integer) : fmt::format("{}", node.Number);
}

// "a number", "a number from 0 to 1", "an integer of at least 1", ...
std::string Expected(const char* what, double min, double max, bool bounded) {
  if (!bounded) {
    return what;
  }
  if (std::isfinite(min) && std::isfinite(max)) {
    return fmt::format("{} from {} to {}", what, min, max);
  }
  if (std::isfinite(min)) {
    return fmt::format("{} of at least {}", what, min);
  }
  return fmt::format("{} of at most {}", what, max);
}

}  // namespace

DataKind DataValue::Kind() const {
  return _node->Type;
}

float DataValue::Float(DataRange range) const {
  // Only a failure needs the words; reading many numbers should not format them each time.
  const auto expected = [&range] {
    const bool bounded = std::isfinite(range.Min) || std::isfinite(range.Max);
    return Expected("a number", range.Min, range.Max, bounded);
  };
  if (_node->Type != DataKind::Number) {
    Fail("expected " + expected() + ", found " + KindOf(*_node));
  }
  const double value = _node->Number;
  if (value < range.Min || value > range.Max) {
    Fail("expected " + expected() + ", found " + NumberText(*_node));
  }
  // 1e39 passes the default range but not this test; converting a double beyond float's range
  // would be undefined behaviour.
  if (std::abs(value) > std::numeric_limits<float>::max()) {
    Fail("expected a number that fits a float, found " + NumberText(*_node));
  }
  return static_cast<float>(value);
}

int DataValue::Int(DataIntRange range) const {
  const DataIntRange any;
  // Clamping to int's limits keeps the cast at the end lossless even when the caller passes a
  // wider range.
  range.Min = std::max(range.Min, any.Min);
  range.Max = std::min(range.Max, any.Max);
  const bool bounded = range.Min != any.Min || range.Max != any.Max;
  const auto min = static_cast<double>(range.Min);
  const auto max = static_cast<double>(range.Max);
  if (_node->Type != DataKind::Number) {
    Fail("expected " + Expected("an integer", min, max, bounded) + ", found " + KindOf(*_node));
  }
  if (!_node->Whole) {
    Fail("expected " + Expected("an integer", min, max, bounded) + ", found " + NumberText(*_node));
  }
  // The bounds are worded even for the default range, so 3000000000 is answered with "an integer
  // from -2147483648 to 2147483647". FitsInteger is tested before Integer is compared.
  if (!_node->FitsInteger || _node->Integer < range.Min || _node->Integer > range.Max) {
    Fail("expected " + Expected("an integer", min, max, true) + ", found " + NumberText(*_node));
  }
  return static_cast<int>(_node->Integer);
}

bool DataValue::Bool() const {
  if (_node->Type != DataKind::Bool) {
    Fail(std::string("expected a boolean, found ") + KindOf(*_node));
  }
  return _node->Boolean;
}

std::string DataValue::String() const {
  if (_node->Type != DataKind::String) {
    Fail(std::string("expected a string, found ") + KindOf(*_node));
  }
  return _node->Text;
}

DataObject DataValue::Object() const {
  if (_node->Type != DataKind::Object) {
    Fail(std::string("expected an object, found ") + KindOf(*_node));
  }
  // RejectUnreadKeys checks only opened objects, so the mark is set here and not by Kind, which a
  // caller may use just to choose a shape.
  _node->Opened = true;
  return DataObject(_tree, _node);
}

DataArray DataValue::Array(DataSize size) const {
  // A Max at its largest value means no upper limit, so {1} is worded as "at least 1 elements",
  // {2, 2} as "2 elements" and {1, 4} as "1 to 4 elements".
  const auto expected = [&size] {
    return size.Max == std::numeric_limits<std::size_t>::max()
               ? (size.Min == 0 ? std::string("an array")
                                : fmt::format("an array of at least {} elements", size.Min))
               : (size.Min == size.Max ? fmt::format("an array of {} elements", size.Min)
                                       : fmt::format("an array of {} to {} elements", size.Min, size.Max));
  };
  if (_node->Type != DataKind::Array) {
    Fail("expected " + expected() + ", found " + KindOf(*_node));
  }
  const std::size_t n = _node->Children.size();
  if (n < size.Min || n > size.Max) {
    Fail("expected " + expected() + ", found " + Elements(n));
  }
  return DataArray(_tree, _node);
}

Vector3 DataValue::Vec3() const {
  if (_node->Type != DataKind::Array || _node->Children.size() != 3) {
    Fail(std::string("expected an array of three numbers [x, y, z], found ") +
         (_node->Type == DataKind::Array ? Elements(_node->Children.size()) : KindOf(*_node)));
  }
  const DataArray xyz(_tree, _node);
  return {xyz.At(0).Float(), xyz.At(1).Float(), xyz.At(2).Float()};
}

Color DataValue::Rgba() const {
  // Anything but an array counts as 0 and so fails the test below; the message then tells it from
  // an empty array.
  const std::size_t n = _node->Type == DataKind::Array ? _node->Children.size() : 0;
  if (n != 3 && n != 4) {
    Fail(std::string("expected a colour [r, g, b] or [r, g, b, a], found ") +
         (_node->Type == DataKind::Array ? Elements(n) : KindOf(*_node)));
  }
  const DataArray rgba(_tree, _node);
  const DataRange unit{0.0, 1.0};
  // The fourth element is asked for only when it exists; [1, 0.5, 0] gets alpha 1.
  return {rgba.At(0).Float(unit), rgba.At(1).Float(unit), rgba.At(2).Float(unit),
          n == 4 ? rgba.At(3).Float(unit) : 1.0f};
}

// Returns a position so that Enum can step that far into its own pairs; `accepted` must therefore
// keep their order. The comparison is exact, and of two equal names the first wins.
std::size_t DataValue::NameIndex(const std::vector<std::string_view>& accepted) const {
  const auto list = [&accepted] {
    std::string names;
    for (std::size_t i = 0; i < accepted.size(); ++i) {
      names += (i == 0 ? "\"" : ", \"") + std::string(accepted[i]) + "\"";
    }
    return names;
  };
  if (_node->Type != DataKind::String) {
    Fail("expected one of " + list() + ", found " + KindOf(*_node));
  }
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    if (accepted[i] == _node->Text) {
      return i;
    }
  }
  Fail("expected one of " + list() + ", found \"" + _node->Text + "\"");
}

}  // namespace Engine
