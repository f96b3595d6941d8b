/*
 * Reads JSON by recursive descent and passes each value to a SAX handler as soon as it is
 * recognised. Document calls Value, which picks a reader by the first byte; Object and Array share
 * Entries for brackets, commas and depth, and come back to Value for what they hold. A false, from
 * the grammar or from the handler, travels straight up and ends the scan. Events sent before it
 * are not taken back, so the caller has to discard what the handler built.
 */
#include "engine/serialization/DataJsonScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace Engine {

namespace {

using Json = nlohmann::json;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Scanner {
 public:
  Scanner(std::string_view text, nlohmann::json_sax<Json>& events, int maxDepth)
      : _at(text.data()), _end(text.data() + text.size()), _events(events), _depthLeft(maxDepth) {}

  bool Document() {
    SkipSpace();
    if (!Value()) {
      return false;
    }
    SkipSpace();
    return _at == _end;
  }

 private:
  void SkipSpace() {
    while (_at != _end && IsSpace(*_at)) {
      ++_at;
    }
  }

  bool Value() {
    // Covers text that ends after a colon or comma, and lets the readers below look at *_at
    // without testing again.
    if (_at == _end) {
      return false;
    }
    switch (*_at) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"': {
        std::string text;
        return String(text) && _events.string(text);
      }
      case 't':
        return Literal("true") && _events.boolean(true);
      case 'f':
        return Literal("false") && _events.boolean(false);
      case 'n':
        return Literal("null") && _events.null();
      default:
        return Number();
    }
  }

  // What follows the word is not checked here: after "truex" the caller finds the x where a comma,
  // a closing bracket or the end must be.
  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) {
      return false;
    }
    _at += word.size();
    return true;
  }

  // The parser hands over an object's key before it looks for the colon, and so does this.
  bool Object() {
    return _events.start_object(static_cast<std::size_t>(-1)) && Entries('}', [this] {
      std::string key;
      if (_at == _end || *_at != '"' || !String(key) || !_events.key(key)) {
        return false;
      }
      SkipSpace();
      if (_at == _end || *_at != ':') {
        return false;
      }
      ++_at;
      SkipSpace();
      return Value();
    });
  }

  bool Array() {
    return _events.start_array(static_cast<std::size_t>(-1)) && Entries(']', [this] { return Value(); });
  }

  // At the opening bracket: the entries, each read by `entry`, separated by commas, up to `close`.
  template <typename Entry>
  bool Entries(char close, Entry&& entry) {
    // With maxDepth 1, the first "[" takes the count to 0 and a "[" inside it finds 0 and fails. A
    // failure leaves the count off, which does not matter because the scan ends.
    if (_depthLeft-- == 0) {
      return false;
    }
    ++_at;
    SkipSpace();
    // The end of the text counts as an entry to come, so that `entry` fails on it and _at never
    // moves past _end.
    bool more = _at == _end || *_at != close;
    while (more) {
      if (!entry()) {
        return false;
      }
      SkipSpace();
      if (_at == _end || (*_at != ',' && *_at != close)) {
        return false;
      }
      more = *_at == ',';
      if (more) {
        ++_at;
        SkipSpace();
      }
    }
    ++_at;
    ++_depthLeft;
    return close == '}' ? _events.end_object() : _events.end_array();
  }

  // At the opening quote. Printable ASCII and the escapes of one character only.
  bool String(std::string& text) {
    ++_at;
    // Plain bytes are copied a run at a time: for a\tb, "a" is appended at the backslash, then the
    // tab, and a new run starts at b.
    const char* run = _at;
    while (_at != _end) {
      const char c = *_at;
      if (c == '"') {
        text.append(run, _at);
        ++_at;
        return true;
      }
      if (c == '\\') {
        text.append(run, _at);
        if (++_at == _end) {
          return false;
        }
        switch (*_at) {
          case '"':
          case '\\':
          case '/':
            text += *_at;
            break;
          case 'b':
            text += '\b';
            break;
          case 'f':
            text += '\f';
            break;
          case 'n':
            text += '\n';
            break;
          case 'r':
            text += '\r';
            break;
          case 't':
            text += '\t';
            break;
          default:
            return false;
        }
        run = ++_at;
        continue;
      }
      // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
      // unsigned, they fail the second.
      if (c < 0x20 || c > 0x7E) {
        return false;
      }
      ++_at;
    }
    return false;
  }

  // Moves `p` past one digit or more; false when there is none.
  bool SkipDigits(const char*& p) const {
    const char* const start = p;
    while (p != _end && IsDigit(*p)) {
      ++p;
    }
    return p != start;
  }

  // JSON's grammar of numbers. Like the parser: a negative integer is number_integer, any other
  // number_unsigned, one with a fraction or an exponent number_float (correctly rounded, as strtod).
  bool Number() {
    const char* const start = _at;
    const char* p = _at;
    const bool negative = *p == '-';
    if (negative) {
      ++p;
    }
    const char* const digits = p;
    // A leading zero stands alone: in 01 this stops at the 1, which the check of the following
    // byte refuses.
    if (p != _end && *p == '0') {
      ++p;
    } else if (!SkipDigits(p)) {
      return false;
    }
    const char* const digitsEnd = p;
    bool fraction = false;
    if (p != _end && *p == '.') {
      if (!SkipDigits(++p)) {
        return false;
      }
      fraction = true;
    }
    if (p != _end && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p != _end && (*p == '+' || *p == '-')) {
        ++p;
      }
      if (!SkipDigits(p)) {
        return false;
      }
      fraction = true;
    }
    if (p != _end && !IsSpace(*p) && *p != ',' && *p != ']' && *p != '}') {
      return false;
    }
    _at = p;
    if (!fraction) {
      // Eighteen digits reach at most 999999999999999999, below the int64_t limit of about 9.2e18,
      // so neither the sum below nor its negation can overflow.
      if (digitsEnd - digits > 18) {
        return false;
      }
      std::int64_t value = 0;
      for (const char* d = digits; d != digitsEnd; ++d) {
        value = value * 10 + (*d - '0');
      }
      return negative ? _events.number_integer(-value)
                      : _events.number_unsigned(static_cast<std::uint64_t>(value));
    }
    double value = 0.0;
    // Parsing starts at the sign and ignores the locale. 1e400 comes back as out of range and is
    // refused.
    const auto [end, error] = std::from_chars(start, p, value);
    if (error != std::errc() || end != p || !std::isfinite(value)) {
      return false;
    }
    _token.assign(start, p);
    return _events.number_float(value, _token);
  }

  const char* _at;
  const char* const _end;
  nlohmann::json_sax<Json>& _events;
  // Arrays and objects that may still open inside the ones open now.
  int _depthLeft;
  std::string _token;
};

}  // namespace

bool ScanDataJson(std::string_view text, nlohmann::json_sax<Json>& events, int maxDepth) {
  return Scanner(text, events, maxDepth).Document();
}

}  // namespace Engine
