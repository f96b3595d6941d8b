// The part of ICU's UnicodeString the template uses (lower-casing UTF-8 text), for the browser build: ICU
// and its tens of megabytes of data do not fit the page, while the browser's own String.toLowerCase gives
// the same Unicode case mapping.
#pragma once

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace icu {

namespace Detail {

// Returns a malloc'd UTF-8 copy of `text` lower-cased by the browser.
// clang-format off
EM_JS(char*, LowerUtf8, (const char* text), {
  const lower = UTF8ToString(text).toLowerCase();
  const size = lengthBytesUTF8(lower) + 1;
  const out = _malloc(size);
  stringToUTF8(lower, out, size);
  return out;
});
// clang-format on

}  // namespace Detail

class UnicodeString {
 public:
  static UnicodeString fromUTF8(const std::string& text) { return UnicodeString(text); }

  UnicodeString& toLower() {
    char* lower = Detail::LowerUtf8(_text.c_str());
    _text = lower;
    std::free(lower);
    return *this;
  }

  std::string& toUTF8String(std::string& out) const {
    out += _text;
    return out;
  }

 private:
  explicit UnicodeString(std::string text) : _text(std::move(text)) {}
  std::string _text;
};

}  // namespace icu
