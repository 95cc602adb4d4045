// Fuzz target: whatever words are put after `tabrelix fix`. The input is
// split into words at NUL bytes. Checked on every input:
//   - the fix's options or a fault that says something, never both; the
//     sight log is one of the words, one alone;
//   - every value read is within the range the help gives it (σ 0.1 to 100,
//     |dut1| <= 0.9, an ephemeris path the library takes whole), a plot file
//     ends in .svg, .png or .pdf, and --forms goes only with text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/fix/fix_request.h"
#include "draw/render.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

bool isAWord(const std::string& s, const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == s) return true;
  }
  return false;
}

void checkOptions(const cli::fix::FixOptions& o, const std::vector<std::string>& words) {
  if (o.standard) return;
  if (!isAWord(o.logPath, words)) fail("sight log from nowhere", o.logPath);
  if (!(o.sigmaNm >= 0.1 && o.sigmaNm <= 100)) fail("sigma out of range", o.logPath);
  if (!(std::fabs(o.almanac.ut1MinusUtcS()) <= 0.9)) fail("dut1 out of range", o.logPath);
  if (o.almanac.ephemeris.path.size() > almanac::longestEphemerisPath)
    fail("ephemeris path too long");
  if (o.plotPath && !draw::formatForFileName(*o.plotPath)) fail("plot format", *o.plotPath);
  if (o.gpxPath && o.gpxPath->empty()) fail("empty gpx path");
  if (o.forms && o.format != cli::OutputFormat::text) fail("forms with csv or json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = tabrelix::fuzz::commandWords(data, size);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const Result<cli::fix::FixOptions> parsed = cli::fix::readFixOptions(views);
  if (parsed) {
    if (!parsed.reason().empty()) fail("options and a fault", parsed.reason());
    checkOptions(*parsed, words);
  } else if (parsed.reason().empty()) {
    fail("no options and no fault");
  }
  return 0;
}
