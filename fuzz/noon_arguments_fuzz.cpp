// Fuzz target: whatever words are put after `tabrelix noon`. The input is
// split into words at NUL bytes. Checked on every input:
//   - a request or a fault that says something, never both;
//   - every value read is within the range the help gives it: the DR on the
//     globe, course 0 to 360, speed 0 to 60 kn, zone -14 to +12 h, height of
//     eye 0 to 1000 m, index error within 30', |dut1| <= 0.9, an ephemeris
//     path the library takes whole.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/noon/noon_request.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

bool within(double x, double low, double high) {
  return x >= low && x <= high;
}

void checkRequest(const cli::noon::NoonRequest& r) {
  if (r.standard) return;
  const auto& t = r.track;
  if (!within(t.dr.latDeg, -90, 90) || !within(t.dr.lonDeg, -180, 180)) fail("DR off the globe");
  if (!within(t.courseDeg, 0, 360) || !within(t.speedKn, 0, 60)) fail("course or speed");
  if (r.zoneDescriptionH && !within(*r.zoneDescriptionH, -14, 12)) fail("zone out of range");
  if (!within(r.sextant.heightOfEyeM, 0, 1000)) fail("height of eye out of range");
  if (!within(r.sextant.indexErrorMin, -30, 30)) fail("index error out of range");
  if (!(std::fabs(r.almanac.ut1MinusUtcS()) <= 0.9)) fail("dut1 out of range");
  if (r.almanac.ephemeris.path.size() > almanac::longestEphemerisPath)
    fail("ephemeris path too long");
  if (!almanac::makeInstant(r.date)) fail("a day outside the ephemeris");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tabrelix::fuzz::readRequestOfWords(data, size, cli::noon::readNoonRequest, checkRequest);
}
