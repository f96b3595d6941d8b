// Appends MS-NRBF records to a byte buffer: the stream header, length-prefixed strings, little-endian
// integers, references and runs of nulls. Callers put the records together in the order their layout needs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Nrbf {

class Writer {
 public:
  void Reserve(std::size_t bytes) {
    if (bytes > _out.size()) {
      _out.resize(bytes);
    }
  }
  std::size_t Size() const { return _size; }

  void U8(std::uint8_t b) {
    Room(1);
    _out[_size++] = static_cast<char>(b);
  }
  void I32(std::int32_t v) { FixedBytes<4>(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { FixedBytes<8>(static_cast<std::uint64_t>(v)); }
  // A 7-bit-encoded length, then the bytes.
  void Text(std::string_view s);
  void Raw(std::string_view bytes) {
    Room(bytes.size());
    std::memcpy(_out.data() + _size, bytes.data(), bytes.size());
    _size += bytes.size();
  }

  // The header record of a stream whose root object is object 1.
  void Header();
  void Reference(std::int32_t id);
  // Nothing for none, one null, or the shortest run record for n nulls.
  void Nulls(std::size_t n);
  void MessageEnd() { U8(11); }

  std::string Take() {
    _out.resize(_size);
    _size = 0;
    return std::move(_out);
  }

 private:
  // Records are appended into a buffer sized ahead (Reserve, then doubling), past the end of what is written.
  void Room(std::size_t n) {
    if (_out.size() - _size < n) {
      _out.resize(std::max(_size + n, 2 * _out.size() + 64));
    }
  }
  template <std::size_t Bytes>
  void FixedBytes(std::uint64_t v) {
    char buffer[Bytes];
    for (std::size_t i = 0; i < Bytes; ++i) {
      buffer[i] = static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    Room(Bytes);
    std::memcpy(_out.data() + _size, buffer, Bytes);
    _size += Bytes;
  }

  std::string _out;
  std::size_t _size = 0;
};

}  // namespace Engine::Nrbf
