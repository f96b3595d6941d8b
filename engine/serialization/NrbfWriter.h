// Appends MS-NRBF records to a byte buffer: the stream header, length-prefixed strings, little-endian
// integers, references and runs of nulls. Callers put the records together in the order their layout needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Nrbf {

class Writer {
 public:
  void Reserve(std::size_t bytes) { _out.reserve(bytes); }
  std::size_t Size() const { return _out.size(); }

  void U8(std::uint8_t b) { _out.push_back(static_cast<char>(b)); }
  void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
  void I64(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v), 8); }
  // A 7-bit-encoded length, then the bytes.
  void Text(std::string_view s);
  void Raw(std::string_view bytes) { _out.append(bytes); }

  // The header record of a stream whose root object is object 1.
  void Header();
  void Reference(std::int32_t id);
  // Nothing for none, one null, or the shortest run record for n nulls.
  void Nulls(std::size_t n);
  void MessageEnd() { U8(11); }

  std::string Take() { return std::move(_out); }

 private:
  void Fixed(std::uint64_t v, int bytes) {
    char buffer[8];
    for (int i = 0; i < bytes; ++i) {
      buffer[i] = static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    _out.append(buffer, static_cast<std::size_t>(bytes));
  }

  std::string _out;
};

}  // namespace Engine::Nrbf
