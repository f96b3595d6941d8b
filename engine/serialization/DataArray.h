// A cursor to an array of an authored data document; iterates its elements as DataValue.
#pragma once

#include <cstddef>
#include <iterator>

#include "engine/serialization/DataValue.h"

namespace Engine {

class DataArray : public DataCursor {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = DataValue;
    using difference_type = std::ptrdiff_t;

    DataValue operator*() const { return _array->At(_index); }
    Iterator& operator++() {
      ++_index;
      return *this;
    }
    bool operator==(const Iterator& other) const { return _index == other._index; }

   private:
    friend class DataArray;
    Iterator(const DataArray* array, std::size_t index) : _array(array), _index(index) {}

    const DataArray* _array;
    std::size_t _index;
  };

  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }
  // The element at `index`; throws DataError when the array is shorter.
  DataValue At(std::size_t index) const;

  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Size()}; }

 private:
  friend class DataValue;
  using DataCursor::DataCursor;
};

}  // namespace Engine
