#include "cli/csv_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/output_format.h"
#include "cli/printable_text.h"

namespace tabrelix::cli {

CsvWriter& CsvWriter::row() {
  if (rowOpen_) text_ += '\n';
  rowOpen_ = false;
  return *this;
}

void CsvWriter::separate() {
  if (rowOpen_) text_ += ',';
  rowOpen_ = true;
}

namespace {

// True for text of printable ASCII alone, which is written as it stands.
bool plainAscii(std::string_view text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

}  // namespace

CsvWriter& CsvWriter::field(std::string_view given) {
  // Bytes from outside (a body's name as logged) are written as valid UTF-8,
  // a control character or a byte that is not UTF-8 as \xNN.
  const bool plain = plainAscii(given);
  const std::string printable = plain ? std::string() : printableText(given);
  const std::string_view text = plain ? given : std::string_view(printable);
  separate();
  // Looked through byte by byte (find_first_of would look each byte up in
  // the set of four).
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    text_ += text;
    return *this;
  }
  text_ += '"';
  for (char c : text) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
  return *this;
}

CsvWriter& CsvWriter::field(double value) {
  // A number needs neither quotes nor escapes: written straight in.
  separate();
  if (!std::isfinite(value)) return *this;
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, written.ptr);
  return *this;
}

CsvWriter& CsvWriter::field(int value) {
  return field(static_cast<long long>(value));
}

CsvWriter& CsvWriter::field(long long value) {
  separate();
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text_.append(buffer, written.ptr);
  return *this;
}

CsvWriter& CsvWriter::field(bool value) {
  return field(std::string_view(value ? "true" : "false"));
}

std::string CsvWriter::text() const {
  return rowOpen_ ? text_ + '\n' : text_;
}

std::string CsvWriter::takeText() {
  if (rowOpen_) text_ += '\n';
  rowOpen_ = false;
  std::string taken = std::move(text_);
  text_.clear();
  return taken;
}

}  // namespace tabrelix::cli
