#include "cli/csv_writer.h"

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

CsvWriter& CsvWriter::field(std::string_view given) {
  // Bytes from outside (a body's name as logged) are written as valid UTF-8,
  // a control character or a byte that is not UTF-8 as \xNN.
  const std::string printable = printableText(given);
  const std::string_view text = printable;
  separate();
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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
  return field(std::string_view(fullPrecision(value)));
}

CsvWriter& CsvWriter::field(int value) {
  return field(static_cast<long long>(value));
}

CsvWriter& CsvWriter::field(long long value) {
  return field(std::string_view(std::to_string(value)));
}

CsvWriter& CsvWriter::field(bool value) {
  return field(std::string_view(value ? "true" : "false"));
}

std::string CsvWriter::text() const {
  return rowOpen_ ? text_ + '\n' : text_;
}

}  // namespace tabrelix::cli
