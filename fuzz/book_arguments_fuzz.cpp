// Fuzz target: whatever words are put after `tabrelix book`, reading them
// must neither crash nor make up a request. The input is split into words at
// NUL bytes. Checked on every input:
//   - a book request names a file that is one of the words (never empty,
//     never "-"), and an edition and a paper that were asked for or are the
//     defaults (6th edition, the locale's paper), in any case, the paper size
//     always that of its name; or, for the Polaris tables on standard
//     output, no file;
//   - a Polaris year is within the years the tables are printed for, with
//     neither H.O. 208 option beside it, and output on standard output only
//     with one or with a voyage;
//   - a voyage runs forward from its first day, 1 to 366 days;
//   - a fault says something.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/book/book_request.h"
#include "cli/paper_option.h"
#include "daysights/polaris_sight.h"
#include "fuzz_words.h"

namespace {

using tabrelix::fuzz::fail;

using namespace tabrelix;
using namespace tabrelix::cli::book;

bool isAWord(const std::string& s, const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == s) return true;
  }
  return false;
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True when some word could have asked for the value, in any case (as
// --x=value or a separate word).
bool wasAskedFor(const std::string& value, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    const std::string w = lowered(word);
    if (w == value || (w.size() > value.size() && w.ends_with("=" + value))) return true;
  }
  return false;
}

void checkRequest(const BookRequest& r, const std::vector<std::string>& words) {
  if (r.polarisYear) {
    if (*r.polarisYear < daysights::kPolarisTablesFirstYear ||
        *r.polarisYear > daysights::kPolarisTablesLastYear)
      fail("Polaris year out of range", std::to_string(*r.polarisYear));
    if (!r.style.sixthEdition || r.style.extraDecimal) fail("H.O. 208 option with --polaris", "");
  } else if (r.voyage) {
    const long days = tabrelix::almanac::daysBetween(r.voyage->from, r.voyage->to) + 1;
    if (days != r.voyage->days || days < 1 || days > kLongestVoyageDays)
      fail("voyage days", std::to_string(days));
  } else if (r.onStandardOutput) {
    fail("standard output without --polaris or --voyage", "");
  }
  if (r.onStandardOutput) {
    if (!r.outputPath.empty()) fail("a file beside standard output", r.outputPath);
    return;
  }
  if (r.outputPath.empty() || r.outputPath == "-") fail("no file named", r.outputPath);
  if (!isAWord(r.outputPath, words)) fail("file from nowhere", r.outputPath);
  if (!r.style.sixthEdition && !wasAskedFor("5", words)) fail("5th edition unasked", "");
  const bool letter = r.paperName == "letter";
  if (!letter && r.paperName != "a4") fail("paper name", r.paperName);
  if (letter && !wasAskedFor("letter", words) && tabrelix::cli::localePaper().name != "letter")
    fail("letter unasked", "");
  const draw::PaperSize want = letter ? draw::letterPaper : draw::a4Paper;
  // To a millionth of a point: the paper option and the drawing layer
  // write the same sizes in inches and millimetres by different products.
  if (std::fabs(r.paper.widthPt - want.widthPt) > 1e-6 ||
      std::fabs(r.paper.heightPt - want.heightPt) > 1e-6) {
    fail("paper size", r.paperName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = tabrelix::fuzz::commandWords(data, size);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const Result<BookRequest> parsed = readBookRequest(views);
  if (parsed && !parsed->standard) checkRequest(*parsed, words);
  if (!parsed && parsed.reason().empty()) fail("empty fault", "");
  return 0;
}
