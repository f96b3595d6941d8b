/*
 * Splits query strings into pairs and looks up a request's headers and parameters. ParseQuery cuts
 * at the separators before it decodes, so an encoded "&" or "=" stays inside its name or value.
 * Lookups scan in stored order and return the first match; header names ignore case, parameter
 * names must match exactly.
 */
#include "tools/event_collector/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace Tools::EventCollector {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 127 may have.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() &&
               HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      // A percent sign without two hex digits after it is kept as it stands.
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    if (SameName(key, name)) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> HttpRequest::Param(std::string_view name) const {
  for (const auto& [key, value] : Params) {
    if (key == name) {
      return value;
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> params;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // After the last part the view becomes empty, which ends the loop.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) {
      continue;
    }
    // "a" and "a=" both give an empty value; "a=b=c" gives "b=c".
    const std::size_t equals = part.find('=');
    params.emplace_back(Decode(part.substr(0, equals)),
                        equals == std::string_view::npos ? std::string() : Decode(part.substr(equals + 1)));
  }
  return params;
}

}  // namespace Tools::EventCollector
