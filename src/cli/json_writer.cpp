#include "cli/json_writer.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <utility>

#include "cli/output_format.h"
#include "core/utf8.h"

namespace tabrelix::cli {

namespace {

// A control character (C0, DEL, C1) as \u00XX.
void appendUnicodeEscape(std::string& out, char32_t c) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
  out += escape;
}

// True for a byte that stands for itself inside a JSON string: printable
// ASCII but the quote and the backslash (the names and most values).
bool plainByte(char c) {
  return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
}

// `text` as a JSON string literal appended to `out` (jsonString's text).
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    // A run of bytes that stand for themselves goes in at once.
    std::size_t plain = at;
    while (plain < text.size() && plainByte(text[plain])) ++plain;
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    const Utf8Decoded c = decodeUtf8(std::span(bytes + at, text.size() - at));
    const std::size_t length = c.length == 0 ? 1 : c.length;
    if (c.status != Utf8Status::character) {
      // Bytes that are not UTF-8 (a file name from outside) cannot be JSON
      // text: each is written as the text \xNN, as the messages show it.
      for (std::size_t i = 0; i < length; ++i) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\\\x%02x", bytes[at + i]);
        out += escape;
      }
    } else if (c.codePoint == '"') {
      out += "\\\"";
    } else if (c.codePoint == '\\') {
      out += "\\\\";
    } else if (c.codePoint == '\n') {
      out += "\\n";
    } else if (c.codePoint == '\r') {
      out += "\\r";
    } else if (c.codePoint == '\t') {
      out += "\\t";
    } else if (c.codePoint < 0x20 || (c.codePoint >= 0x7f && c.codePoint < 0xa0)) {
      appendUnicodeEscape(out, c.codePoint);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  out += '"';
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

// A value right after its key takes no comma, since the key already settled it; at the top level
// there is no scope and nothing is added. Thus key a, value 1, key b, value 2 in an object give
// {"a":1,"b":2}.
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
  // Written before the push, so that the comma is decided by the enclosing scope and not by the
  // new one.
  raw("{");
  firstInScope_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  // Needs an open scope, as popping an empty vector is undefined; the enclosing scope's flag was
  // already cleared at the begin.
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
  beforeValue();
  appendJsonString(text_, name);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  beforeValue();
  appendJsonString(text_, text);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  beforeValue();
  if (std::isfinite(number))
    appendFullPrecision(text_, number);
  else
    text_ += "null";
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
  // The newline goes on the returned copy alone, so asking for the text does not alter what is
  // being built.
  return firstInScope_.empty() && !text_.empty() ? text_ + '\n' : text_;
}

std::string JsonWriter::takeText() {
  if (firstInScope_.empty() && !text_.empty()) text_ += '\n';
  std::string taken = std::move(text_);
  text_.clear();
  return taken;
}

JsonWriter JsonWriter::forElements() {
  JsonWriter writer;
  writer.firstInScope_.push_back(true);  // as inside the array, before its first element
  return writer;
}

JsonWriter& JsonWriter::elements(std::string_view written) {
  if (written.empty()) return *this;
  raw(written);
  return *this;
}

}  // namespace tabrelix::cli
