// std::to_chars and std::from_chars for float and double (to_chars also in the general form with a
// precision, which is the only format asked for), which the C++ library of Debian's emscripten
// (libc++ of LLVM 14) does not have; included before every source of the browser build (Prelude.h). Writes
// the shortest %g form that reads back to the same value (std::to_chars picks between fixed and scientific by
// length, so a number such as 100000 may be spelled differently from the desktop build), and reads with
// strtod in the "C" locale, refusing the leading blanks and plus sign that std::from_chars refuses.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace std {

namespace th_float_charconv {

template <typename T>
inline to_chars_result Write(char* first, char* last, T value) {
  char buffer[40];
  int length = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    T back;
    if constexpr (sizeof(T) == sizeof(float)) {
      back = std::strtof(buffer, nullptr);
    } else {
      back = std::strtod(buffer, nullptr);
    }
    if (back == value || value != value) {
      break;
    }
  }
  if (length < 0 || length > last - first) {
    return {last, errc::value_too_large};
  }
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, errc()};
}

template <typename T>
inline from_chars_result Read(const char* first, const char* last, T& value) {
  if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+' ||
      (last - first > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X'))) {
    return {first, errc::invalid_argument};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (sizeof(T) == sizeof(float)) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  if (end == text.c_str()) {
    return {first, errc::invalid_argument};
  }
  const char* stop = first + (end - text.c_str());
  // ERANGE also marks a subnormal result, which std::from_chars gives as it is; only an overflow to
  // infinity or an underflow to zero is out of range.
  if (errno == ERANGE &&
      (parsed == 0 || parsed > numeric_limits<T>::max() || parsed < -numeric_limits<T>::max())) {
    return {stop, errc::result_out_of_range};
  }
  value = parsed;
  return {stop, errc()};
}

// The general form with a given number of significant digits, as printf's %g writes it.
inline to_chars_result WriteGeneral(char* first, char* last, double value, int precision) {
  char buffer[40];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  if (length < 0 || length > last - first) {
    return {last, errc::value_too_large};
  }
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, errc()};
}

}  // namespace th_float_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
  return th_float_charconv::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return th_float_charconv::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format, int precision) {
  return th_float_charconv::WriteGeneral(first, last, static_cast<double>(value), precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
  return th_float_charconv::WriteGeneral(first, last, value, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return th_float_charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return th_float_charconv::Read(first, last, value);
}

}  // namespace std
