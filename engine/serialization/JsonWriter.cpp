#include "engine/serialization/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace Engine {

namespace {

// Makes a number text carry a decimal point: "3" -> "3.0", "1e+20" -> "1.0e+20".
void EnsureDecimalPoint(std::string& out, std::size_t start) {
  // The scan begins at `start`, so a point in text written earlier is not taken for one in this
  // number.
  std::size_t exponent = std::string::npos;
  for (std::size_t i = start; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '.') {
      return;
    }
    if (c == 'e' || c == 'E') {
      exponent = i;
      break;
    }
  }
  if (exponent == std::string::npos) {
    out += ".0";
  } else {
    out.insert(exponent, ".0");
  }
}

// Whether the text, read as a double as JSON readers do and then rounded to a float, is `value`; and, unless
// it is the float's own shortest text, which is, whether it reads back as `value` when read as a float.
bool ReadsBack(const char* begin, const char* end, float value, bool shortest) {
  double asDouble = 0.0;
  std::from_chars(begin, end, asDouble);
  if (static_cast<float>(asDouble) != value) {
    return false;
  }
  float asFloat = value;
  if (!shortest) {
    std::from_chars(begin, end, asFloat);
  }
  return asFloat == value;
}

template <typename F>
void AppendShortest(std::string& out, F value) {
  if (!std::isfinite(value)) {
    // JSON has no NaN or infinity.
    out += "null";
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if constexpr (std::is_same_v<F, float>) {
    // A float's shortest text is read as a double first, and the double then rounded to a float: for a few
    // floats (7.038531e-26) the double falls on the float halfway between and rounds away. Those take the
    // shortest text with more digits that comes back, at worst the double's own.
    for (int digits = 2; !ReadsBack(buffer, result.ptr, value, digits == 2); ++digits) {
      result = digits <= 9
                   ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits)
                   : std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    }
  }
  const std::size_t start = out.size();
  out.append(buffer, result.ptr);
  EnsureDecimalPoint(out, start);
}

}  // namespace

namespace {

// Bytes from 0x80 up stay false here; AppendEscaped handles them as UTF-8 sequences.
constexpr std::array<bool, 256> EscapeTable() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) {
    table[static_cast<std::size_t>(c)] = true;
  }
  table['"'] = true;
  table['\\'] = true;
  return table;
}

constexpr std::array<bool, 256> NeedsEscape = EscapeTable();

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

struct Utf8Step {
  // The sequence's bytes when valid; otherwise the bytes of its longest valid beginning (at least one),
  // which stand for one U+FFFD.
  std::size_t Length = 1;
  bool Valid = false;
};

// The UTF-8 sequence at text[at]: no overlong forms, no surrogates, nothing above U+10FFFF.
Utf8Step NextUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return {1, true};
  }
  std::size_t length = 0;
  // These bounds apply to the second byte only; later bytes may be anything from 0x80 to 0xBF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
    // encode a surrogate.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would pass
    // U+10FFFF.
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) {
      return {i, false};
    }
    const unsigned char c = byte(i);
    // The offending byte is not consumed: for E2 41 the length is 1, and the 41 is read next as
    // the letter A.
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) {
      return {i, false};
    }
  }
  return {length, true};
}

// Whether none of the eight bytes at `p` is a control character, a quotation mark, a reverse solidus or
// above 0x7F (the classic "has a zero byte" test on the word and its two comparisons).
inline bool IsPlainWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  const std::uint64_t below = (word - ones * 0x20) & ~word & highs;
  return ((word & highs) | below | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) == 0;
}

// The letter of a two-character escape (\n, \" ...), or 0 for one written as \u00XX.
constexpr char ShortEscape(unsigned char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      // Zero can serve as the marker because no short escape uses it as its letter.
      return '\0';
  }
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  // One pass through a small buffer on the stack, appended to `out` whenever it fills: an event's JSON
  // payload has a quote every few bytes, and an append of its own per escape would cost more than the rest.
  out.reserve(out.size() + text.size() + 2);
  char buffer[256];
  char* p = buffer;
  // Room for eight bytes written as they are or escaped (at most six bytes each) is kept free.
  char* const full = buffer + sizeof buffer - 8 * 6;
  const char* const data = text.data();
  *p++ = '"';
  for (std::size_t i = 0; i < text.size();) {
    if (p > full) {
      out.append(buffer, static_cast<std::size_t>(p - buffer));
      p = buffer;
    }
    if (i + 8 <= text.size() && IsPlainWord(data + i)) {
      std::memcpy(p, data + i, 8);
      p += 8;
      i += 8;
      continue;
    }
    // The next eight bytes one by one (a UTF-8 sequence may end a little beyond them).
    for (const std::size_t stop = std::min(i + 8, text.size()); i < stop;) {
      const auto c = static_cast<unsigned char>(data[i]);
      if (c < 0x80) {
        if (!NeedsEscape[c]) {
          *p++ = static_cast<char>(c);
        } else if (const char letter = ShortEscape(c); letter != '\0') {
          *p++ = '\\';
          *p++ = letter;
        } else {
          std::memcpy(p, "\\u00", 4);
          p[4] = hex[c >> 4];
          p[5] = hex[c & 0xF];
          p += 6;
        }
        ++i;
        continue;
      }
      // Text that is not UTF-8 would make the whole document unreadable: each broken sequence becomes
      // U+FFFD.
      const Utf8Step step = NextUtf8(text, i);
      if (step.Valid) {
        std::memcpy(p, data + i, step.Length);
        p += step.Length;
      } else {
        std::memcpy(p, ReplacementCharacter.data(), ReplacementCharacter.size());
        p += ReplacementCharacter.size();
      }
      i += step.Length;
    }
  }
  *p++ = '"';
  out.append(buffer, static_cast<std::size_t>(p - buffer));
}

void JsonWriter::AppendFloat(std::string& out, float value) {
  AppendShortest(out, value);
}

void JsonWriter::AppendDouble(std::string& out, double value) {
  AppendShortest(out, value);
}

// Writing 1 and then 2 into a new array clears the first-element flag at 1 and adds the comma at
// 2. A value after a key takes no comma, since Key has already settled it.
void JsonWriter::BeforeValue() {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (!_first.empty()) {
    if (_first.back()) {
      _first.back() = false;
    } else {
      _out += ',';
    }
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  _out += '{';
  // Pushed only after BeforeValue, which has to see the parent's entry, not the new container's.
  _first.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  _out += '}';
  _first.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  _out += '[';
  _first.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  _out += ']';
  _first.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendEscaped(_out, name);
  _out += ':';
  // Set last, because BeforeValue would otherwise clear it and the value would get a comma after
  // the colon.
  _afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendEscaped(_out, text);
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  _out.append(buffer, result.ptr);
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  BeforeValue();
  AppendFloat(_out, value);
  return *this;
}

JsonWriter& JsonWriter::Double(double value) {
  BeforeValue();
  AppendDouble(_out, value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  _out += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  _out += "null";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  // The text counts as one value for the commas, so it must be exactly one complete JSON value; it
  // is not checked.
  BeforeValue();
  _out += json;
  return *this;
}

JsonWriter& JsonWriter::Write(const Value& value) {
  // One overload for each kind of value; float and double stay apart so that each gets its own
  // shortest text.
  struct Visitor {
    JsonWriter& W;
    void operator()(std::monostate) const { W.Null(); }
    void operator()(bool b) const { W.Bool(b); }
    void operator()(std::int32_t i) const { W.Int(i); }
    void operator()(std::int64_t l) const { W.Int(l); }
    void operator()(float f) const { W.Float(f); }
    void operator()(double d) const { W.Double(d); }
    void operator()(const std::string& s) const { W.String(s); }
    void operator()(const RawJson& r) const { W.Raw(r.Text); }
  };
  std::visit(Visitor{*this}, value);
  return *this;
}

}  // namespace Engine
