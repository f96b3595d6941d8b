/*
 * Each record is a type byte followed by its fields, appended through the header's byte and
 * integer helpers, so the call order is the stream order.
 */
#include "engine/serialization/NrbfWriter.h"

namespace Engine::Nrbf {

void Writer::Text(std::string_view s) {
  auto n = static_cast<std::uint32_t>(s.size());
  // Low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
  while (n >= 0x80) {
    U8(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  U8(static_cast<std::uint8_t>(n));
  Raw(s);
}

void Writer::Header() {
  U8(0);
  I32(1);
  I32(-1);
  I32(1);
  I32(0);
}

void Writer::Reference(std::int32_t id) {
  U8(9);
  I32(id);
}

void Writer::Nulls(std::size_t n) {
  if (n == 1) {
    U8(10);
  } else if (n >= 2 && n <= 255) {
    U8(13);
    U8(static_cast<std::uint8_t>(n));
  } else if (n > 255) {
    U8(14);
    I32(static_cast<std::int32_t>(n));
  }
}

}  // namespace Engine::Nrbf
