// Pieces for tests of MS-NRBF streams: hand-made little-endian records and the real .NET streams kept in
// tests/fixtures/nrbf.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace TestSupport {

// The file is looked up under TH_SOURCE_DIR, or under the working directory when that is unset. A
// missing file records a non-fatal failure and yields an empty string, so the calling test keeps
// running.
inline std::string NrbfFixture(const std::string& name) {
  const char* root = std::getenv("TH_SOURCE_DIR");
  std::filesystem::path path =
      std::filesystem::path(root != nullptr ? root : ".") / "tests/fixtures/nrbf" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing fixture " << path;
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NrbfBytes {
 public:
  NrbfBytes& U8(int b) {
    _s.push_back(static_cast<char>(b));
    return *this;
  }
  NrbfBytes& I32(std::int32_t v) {
    // Shifting the unsigned form keeps negative values well defined: -1 becomes four 0xFF bytes.
    for (int i = 0; i < 4; ++i) {
      U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    }
    return *this;
  }
  // The length goes first, seven bits per byte with the low group first; the high bit says another
  // byte follows. A length of 300 is written as 0xAC 0x02.
  NrbfBytes& Text(std::string_view t) {
    std::size_t n = t.size();
    for (; n >= 0x80; n >>= 7) {
      U8(static_cast<int>((n & 0x7F) | 0x80));
    }
    U8(static_cast<int>(n));
    _s.append(t);
    return *this;
  }
  NrbfBytes& Raw(std::string_view raw) {
    _s.append(raw);
    return *this;
  }
  NrbfBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  operator std::string() const { return _s; }

 private:
  std::string _s;
};

inline std::int32_t NrbfI32At(const std::string& s, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    // The byte turns unsigned before widening, otherwise 0xFF could sign-extend and fill the
    // higher bytes. The caller keeps offset + 3 inside `s`.
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[offset + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace TestSupport
