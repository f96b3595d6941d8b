#include "engine/serialization/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// Makes a number text carry a decimal point: "3" -> "3.0", "1e+20" -> "1.0e+20".
void EnsureDecimalPoint(std::string& out, std::size_t start) {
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

template <typename F>
void AppendShortest(std::string& out, F value) {
  if (!std::isfinite(value)) {
    // JSON has no NaN or infinity.
    out += "null";
    return;
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::size_t start = out.size();
  out.append(buffer, result.ptr);
  EnsureDecimalPoint(out, start);
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void JsonWriter::AppendFloat(std::string& out, float value) { AppendShortest(out, value); }

void JsonWriter::AppendDouble(std::string& out, double value) { AppendShortest(out, value); }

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
  BeforeValue();
  _out += json;
  return *this;
}

JsonWriter& JsonWriter::Write(const Value& value) {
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
