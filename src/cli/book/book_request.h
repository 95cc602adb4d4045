#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "core/result.h"
#include "draw/drawing.h"
#include "tables/page_text.h"

// What `tabrelix book` was asked for, read from its command line.
namespace tabrelix::cli::book {

// A book to write: where, in which edition's layout, on which paper.
struct BookRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  std::string outputPath;                  // the PDF file to write (replaced whole)
  PageStyle style;                         // edition and extra decimal
  draw::PaperSize paper = draw::a4Paper;
  std::string paperName = "a4";  // "a4" or "letter", as named
  // --polaris YEAR: the Polaris tables of that year in place of the H.O. 208 book.
  std::optional<int> polarisYear;
  // --format: the Polaris tables on standard output in that form, no file.
  std::optional<OutputFormat> onStandardOutput;
  std::string ephemerisPath;
  bool ephemerisGiven = false;
  // --voyage FROM TO: the voyage book of those days (both included).
  struct Voyage {
    tabrelix::almanac::UtcDateTime from, to;
    int days = 0;  // 1 to kLongestVoyageDays
  };
  std::optional<Voyage> voyage;
};

// The longest voyage one book carries: a year, a leap year's included.
inline constexpr int kLongestVoyageDays = 366;

// Reads the words after `book`: FILE.pdf [--edition 5|6] [--extra-decimal]
// [--paper a4|letter] [--help] [--version], or --polaris YEAR with FILE.pdf
// [--paper a4|letter] or with --format=text|csv|json and no file,
// [--ephemeris DIR]; or --voyage FROM TO with FILE.pdf (and the H.O. 208
// options) or with --format and no file.
// The last of a repeated option counts; the values are taken in any case. A
// fault is worded as every companion words it, for a status 2, e.g.
// "invalid --edition '7': expected 5 or 6".
Result<BookRequest> readBookRequest(std::span<const std::string_view> arguments);

// The command's options, in the order its help lists them.
std::span<const KnownOption> bookOptions();

// The help text, ending in a newline.
std::string bookHelpText();

}  // namespace tabrelix::cli::book
