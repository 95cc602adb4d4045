#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cells of a CSV log as a navigator's spreadsheet or editor writes them:
// the sight log's and the compass log's one reader of lines and cells.
// Pure: no I/O, no state.
namespace tabrelix::cells {

// The most cells of a line that are kept: a log's header has at most a few
// tens of known columns, and a row wider than its header is a fault
// whatever its width.
constexpr std::size_t mostCellsKept = 64;

// The cells of one line, comments removed: quotes as spreadsheets write
// them ("a, b" and doubled "" inside), blanks around a cell dropped. The
// empty cells that end a line (a spreadsheet writes them up to its widest
// row) are dropped; of the others at most mostCellsKept are kept.
struct SplitLine {
  std::vector<std::string> cells;  // up to the last cell that is not empty
  std::size_t count = 0;           // of those cells, the ones not kept included
  bool unterminatedQuote = false;
};

SplitLine splitCells(std::string_view line);

// The next line of `text`, `text` moved past it and its end: a line ends at
// LF, CR LF or a CR alone (as some spreadsheets write).
std::string_view takeLine(std::string_view& text);

// The next record of `text` as a spreadsheet writes CSV (RFC 4180): one
// line, or several when a quoted cell holds line breaks (a note of two
// lines), `text` moved past it. The quotes are followed as splitCells reads
// them: one opens a cell only at its start, "" inside stands for one quote,
// and a '#' outside quotes starts a comment to the end of the line. A quote
// still open at the end of the text takes no more lines: the record is its
// first line alone (which splitCells finds unclosed). `lines` is set to the
// lines taken.
std::string_view takeRecord(std::string_view& text, int& lines);

// The records of a log in turn, each split into cells and known by the line
// it starts on: one walk over the rows for every log that reads them.
class LogRecords {
 public:
  explicit LogRecords(std::string_view text, int firstLine = 1)
      : text_(text), nextLine_(firstLine) {}
  // The next record split into cells, or none when the text is read.
  std::optional<SplitLine> next() {
    if (text_.empty()) return std::nullopt;
    line_ = nextLine_;
    int lines = 1;
    SplitLine split = splitCells(takeRecord(text_, lines));
    nextLine_ += lines;
    return split;
  }
  // The line the record last given starts on (0 before the first).
  int line() const { return line_; }
  // The text not read yet, and the line it starts on.
  std::string_view rest() const { return text_; }
  int nextLine() const { return nextLine_; }

 private:
  std::string_view text_;
  int line_ = 0;
  int nextLine_ = 1;
};

// The fault of a record whose quote splitCells finds unclosed, the same in
// both logs: a quote still open at the end of the log.
constexpr std::string_view unclosedQuoteFault =
    "a quote is not closed, expected a closing \" before the end of the log";

// The fault of a log saved in a wide encoding, told by its byte-order mark
// or by the zero bytes that plain ASCII has in it: "the log is UTF-16,
// expected UTF-8: save it as UTF-8 ..." (or UTF-32); empty for a log of
// bytes (UTF-8, or anything else). Such a log fails on every line alike, so
// both logs say this once in place of every other fault.
std::optional<std::string> wideEncodingFault(std::string_view text);

// True when the first bytes of `text` are those of a program, a picture or
// an archive rather than of text: NUL and other control characters (tab,
// line ends and form feed aside) make one byte in sixteen of them. A stray
// control character in a cell is left for the cell's own fault. Both logs
// say such a file is no log, once, in place of every other fault.
bool holdsBinaryBytes(std::string_view text);

// `text` without the UTF-8 byte-order mark some editors write at its start.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace tabrelix::cells
