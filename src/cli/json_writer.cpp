#include "cli/json_writer.h"

#include <cstdio>

#include "cli/output_format.h"

namespace tabrelix::cli {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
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
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!firstInScope_.empty()) {
    if (!firstInScope_.back()) text_ += ',';
    firstInScope_.back() = false;
  }
}

void JsonWriter::raw(std::string_view text) {
  beforeValue();
  text_ += text;
}

JsonWriter& JsonWriter::beginObject() {
  raw("{");
  firstInScope_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  firstInScope_.pop_back();
  text_ += '}';
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  raw("[");
  firstInScope_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  firstInScope_.pop_back();
  text_ += ']';
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  raw(jsonString(name));
  text_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  raw(jsonString(text));
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  const std::string digits = fullPrecision(number);
  raw(digits.empty() ? std::string_view("null") : std::string_view(digits));
  return *this;
}

JsonWriter& JsonWriter::value(int number) {
  return value(static_cast<long long>(number));
}

JsonWriter& JsonWriter::value(long long number) {
  raw(std::to_string(number));
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  raw(flag ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::null() {
  raw("null");
  return *this;
}

std::string JsonWriter::text() const {
  return firstInScope_.empty() && !text_.empty() ? text_ + '\n' : text_;
}

}  // namespace tabrelix::cli
