// Fuzz target: whatever words are put after `tabrelix compass`. The input is
// split into words at NUL bytes. Checked on every input:
//   - a request or a fault that says something, never both;
//   - a log request has its log among the words and a plot file ending in
//     .svg, .png or .pdf; --plot and --keep-all with a log only; a bearing, heading and variation
//     in range; the DR on the globe, course 0 to 360, speed 0 to 60 kn, |dut1| <= 0.9.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/compass/compass_request.h"
#include "draw/render.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

bool within(double x, double low, double high) {
  return x >= low && x <= high;
}

void checkRequest(const cli::compass::CompassRequest& r, const std::vector<std::string>& words) {
  if (r.standard) return;
  if (r.mode == cli::compass::CompassMode::log) {
    bool found = false;
    for (const std::string& w : words) found = found || w == r.logPath;
    if (!found) fail("compass log from nowhere", r.logPath);
    if (r.plotPath && !draw::formatForFileName(*r.plotPath)) fail("plot format", *r.plotPath);
    return;
  }
  if (r.plotPath) fail("a plot without a log");
  if (r.keepAll) fail("--keep-all without a log");
  if (r.bearingDeg && !within(*r.bearingDeg, 0, 360)) fail("bearing out of range");
  if (r.headingDeg && !within(*r.headingDeg, 0, 360)) fail("heading out of range");
  if (r.variationDeg && !within(*r.variationDeg, -180, 180)) fail("variation out of range");
  const auto& t = r.track;
  if (!within(t.dr.latDeg, -90, 90) || !within(t.dr.lonDeg, -180, 180)) fail("DR off the globe");
  if (!within(t.courseDeg, 0, 360) || !within(t.speedKn, 0, 60)) fail("course or speed");
  if (!(std::fabs(r.almanac.ut1MinusUtcS()) <= 0.9)) fail("dut1 out of range");
  if (r.mode == cli::compass::CompassMode::observation && !r.bearingDeg) fail("no bearing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tabrelix::fuzz::readRequestOfWords(data, size, cli::compass::readCompassRequest,
                                            checkRequest);
}
