#include "engine/serialization/JsonReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <variant>

namespace Engine {

namespace {

Value ToValue(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return std::monostate{};
    case nlohmann::json::value_t::boolean:
      return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return j.get<std::int64_t>();
    // The parser reports non-negative integers as unsigned, so a plain 5 comes through here. Above
    // INT64_MAX the value becomes a double and may be rounded.
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(u);
      }
      return static_cast<double>(u);
    }
    case nlohmann::json::value_t::number_float:
      return j.get<double>();
    case nlohmann::json::value_t::string:
      return j.get<std::string>();
    default:
      // Arrays and objects are printed again compactly, so the spacing of the source text is lost.
      return RawJson{j.dump()};
  }
}

// "line L, column C" of the byte at `offset`.
std::string Where(std::string_view text, std::size_t offset) {
  const auto before = text.substr(0, std::min(offset, text.size()));
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  const auto column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception.<kind>.<id>] " prefix.
std::string Reason(const nlohmann::json::exception& e) {
  const std::string_view message = e.what();
  const auto end = message.find("] ");
  return std::string(message.starts_with("[json.exception.") && end != std::string_view::npos
                         ? message.substr(end + 2)
                         : message);
}

// Walks the top-level object: where each name and value starts and ends. What is inside a name or a value
// is left to nlohmann, one at a time.
class ObjectWalker {
 public:
  explicit ObjectWalker(std::string_view text) : _text(text) {
    if (_text.starts_with("\xEF\xBB\xBF")) {
      _at = 3;
    }
  }

  // As in nlohmann-json, which read whole files before, a NUL byte after the object ends the text: a file
  // padded with zero bytes still reads.
  void ExpectEnd() {
    SkipSpace();
    if (_at != _text.size() && _text[_at] != '\0') {
      Fail("expected nothing after the object");
    }
  }
  // The next byte after white space, which must be one of `expected`; steps over it.
  char Expect(std::string_view expected, const char* what) {
    SkipSpace();
    if (_at == _text.size() || expected.find(_text[_at]) == std::string_view::npos) {
      Fail(std::string("expected ") + what);
    }
    return _text[_at++];
  }
  bool Peek(char c) {
    SkipSpace();
    return _at < _text.size() && _text[_at] == c;
  }
  // A string from its opening quote to its closing one, both included.
  std::string_view String() {
    SkipSpace();
    const std::size_t start = _at;
    if (_at == _text.size() || _text[_at] != '"') {
      Fail("expected a member name in quotes");
    }
    SkipString();
    return _text.substr(start, _at - start);
  }
  // A whole value: a string, an array or object with all it holds, or a bare word or number.
  std::string_view Value() {
    SkipSpace();
    const std::size_t start = _at;
    if (_at == _text.size()) {
      Fail("expected a value");
    }
    const char c = _text[_at];
    if (c == '"') {
      SkipString();
    } else if (c == '[' || c == '{') {
      SkipNested();
    } else {
      while (_at < _text.size() && !IsSpace(_text[_at]) &&
             std::string_view(",:[]{}\"\0", 8).find(_text[_at]) == std::string_view::npos) {
        ++_at;
      }
      if (_at == start) {
        Fail("expected a value");
      }
    }
    return _text.substr(start, _at - start);
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  void SkipSpace() {
    while (_at < _text.size() && IsSpace(_text[_at])) {
      ++_at;
    }
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw JsonError("not a JSON object at " + Where(_text, _at) + ": " + what);
  }
  void SkipString() {
    const std::size_t start = _at++;
    for (bool escaped = false; _at < _text.size(); ++_at) {
      if (escaped) {
        escaped = false;
      } else if (_text[_at] == '\\') {
        escaped = true;
      } else if (_text[_at] == '"') {
        ++_at;
        return;
      }
    }
    _at = start;
    Fail("a string is not closed");
  }
  // Counts brackets of both kinds alike: whether they pair up is for nlohmann to say.
  void SkipNested() {
    const std::size_t start = _at;
    int depth = 0;
    while (_at < _text.size()) {
      const char c = _text[_at];
      if (c == '"') {
        SkipString();
        continue;
      }
      ++_at;
      if (c == '[' || c == '{') {
        ++depth;
      } else if ((c == ']' || c == '}') && --depth == 0) {
        return;
      }
    }
    _at = start;
    Fail("an array or object is not closed");
  }

  std::string_view _text;
  std::size_t _at = 0;
};

struct Failure {
  std::string Why;
};

// One member's name or value, or why it cannot be read.
template <typename T>
std::variant<T, Failure> ReadPart(std::string_view json) {
  try {
    const auto part = nlohmann::ordered_json::parse(json.begin(), json.end());
    if constexpr (std::is_same_v<T, std::string>) {
      return part.get<std::string>();
    } else {
      return ToValue(part);
    }
  } catch (const nlohmann::json::exception& e) {
    return Failure{Reason(e)};
  }
}

}  // namespace

void JsonReader::CheckDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > MaxDepth) {
        throw JsonError("arrays and objects nest deeper than " + std::to_string(MaxDepth) + " levels at " +
                        Where(text, i));
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

JsonReader::ObjectRead JsonReader::ReadObject(std::string_view text) {
  CheckDepth(text);
  ObjectWalker walker(text);
  // Each name once, in the place it first had, with its last value or why that cannot be read.
  std::vector<std::pair<std::string, std::variant<Value, Failure>>> members;
  std::unordered_map<std::string, std::size_t> places;
  walker.Expect("{", "an object");
  if (!walker.Peek('}')) {
    do {
      const std::string_view name = walker.String();
      walker.Expect(":", "':' after a member name");
      const std::string_view json = walker.Value();
      auto key = ReadPart<std::string>(name);
      std::variant<Value, Failure> value;
      if (auto* failure = std::get_if<Failure>(&key)) {
        value = Failure{"the name cannot be read: " + failure->Why};
        key = std::string(name.substr(1, name.size() - 2));
      } else {
        value = ReadPart<Value>(json);
      }
      std::string readKey = std::move(std::get<std::string>(key));
      const auto [place, added] = places.try_emplace(readKey, members.size());
      if (added) {
        members.emplace_back(std::move(readKey), std::move(value));
      } else {
        members[place->second].second = std::move(value);
      }
    } while (walker.Expect(",}", "',' or '}' after a member") == ',');
  } else {
    walker.Expect("}", "'}'");
  }
  walker.ExpectEnd();
  ObjectRead read;
  read.Readable.reserve(members.size());
  for (auto& [key, value] : members) {
    if (auto* readable = std::get_if<Value>(&value)) {
      read.Readable.emplace_back(std::move(key), std::move(*readable));
    } else {
      read.Unreadable.push_back({std::move(key), std::move(std::get<Failure>(value).Why)});
    }
  }
  return read;
}

JsonReader::Members JsonReader::ParseObject(std::string_view text) {
  ObjectRead read = ReadObject(text);
  if (!read.Unreadable.empty()) {
    const UnreadableMember& first = read.Unreadable.front();
    throw JsonError("member \"" + first.Key + "\" cannot be read: " + first.Why);
  }
  return std::move(read.Readable);
}

}  // namespace Engine
