#pragma once

#include <string>
#include <string_view>

// Rows of comma-separated values as spreadsheets read them: a field holding a
// comma, a quote or a line end is quoted, its quotes doubled; numbers in full.
// Always valid UTF-8: a control character (but a tab or a line end) or a byte
// that is not UTF-8 in a text is written as \xNN, as the messages show it.
namespace tabrelix::cli {

class CsvWriter {
 public:
  // Starts a new row (a no-op before the first field of the text).
  CsvWriter& row();
  CsvWriter& field(std::string_view text);
  CsvWriter& field(const char* text) { return field(std::string_view(text)); }
  // A number in full precision; an empty field for NaN or an infinity.
  CsvWriter& field(double value);
  CsvWriter& field(int value);
  CsvWriter& field(long long value);
  CsvWriter& field(bool value);  // "true" or "false"

  // Everything written so far, each row ended by "\n".
  std::string text() const;
  // The same, given up: the writer goes on from nothing, its next row
  // following on from the last taken.
  std::string takeText();

 private:
  void separate();
  std::string text_;
  bool rowOpen_ = false;  // a field has been written on the current row
};

}  // namespace tabrelix::cli
