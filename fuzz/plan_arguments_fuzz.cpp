// Fuzz target: whatever words are put after `tabrelix plan`. The input is
// split into words at NUL bytes. Checked on every input:
//   - the planner's options or a fault that says something, never both;
//   - every value read is within the range its help gives (a DR on the
//     globe, a course 0 to 360, |dut1| <= 0.9, σ 0.1 to 100, a sky file
//     ending .svg, .png or .pdf), --identify never without --bearing, and
//     a plan always has a time: --at or --twilight.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/plan/plan_request.h"
#include "draw/render.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

void checkOptions(const cli::plan::PlanOptions& o) {
  if (o.help || o.version) return;
  const auto dr = o.given.dr();
  if (dr && !(std::fabs(dr->latDeg) <= 90 && std::fabs(dr->lonDeg) <= 180))
    fail("DR off the globe");
  if (!dr && !o.logPath) fail("no DR and no log");
  const auto& course = o.given.courseDeg;
  if (course && !(*course >= 0 && *course <= 360)) fail("course out of range");
  if (!(std::fabs(o.almanac.ut1MinusUtcS()) <= 0.9)) fail("dut1 out of range");
  if (!(o.sigmaNm >= 0.1 && o.sigmaNm <= 100)) fail("sigma out of range");
  if (o.skyPath && !draw::formatForFileName(*o.skyPath)) fail("sky format", *o.skyPath);
  if (o.identifyDeg.has_value() != o.bearingDeg.has_value()) fail("identify without bearing");
  if (o.atSec.has_value() == o.twilight.has_value()) fail("no time or two");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = tabrelix::fuzz::commandWords(data, size);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const Result<cli::plan::PlanOptions> parsed = cli::plan::readPlanOptions(views);
  if (parsed) {
    checkOptions(*parsed);
  } else if (parsed.reason().empty()) {
    fail("no options and no fault");
  }
  return 0;
}
