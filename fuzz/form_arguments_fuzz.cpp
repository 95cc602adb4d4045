// Fuzz target: whatever words are put after `tabrelix form`. The input is
// split into words at NUL bytes. Checked on every input:
//   - a request or a fault that says something, never both;
//   - every value read is within the range the help gives it: a body named,
//     Hs -5° to 90° (0° to 180° with an artificial horizon), the DR on the globe, zone -14 to +12
//     h, height of eye 0 to 1000 m (none with an artificial horizon), index error within 30', the
//     air's ranges, a short horizon above 0 to 10 NM, |dut1| <= 0.9, an ephemeris path the library
//     takes whole.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/form/form_request.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

bool within(double x, double low, double high) {
  return x >= low && x <= high;
}

void checkRequest(const cli::form::FormRequest& r) {
  if (r.standard) return;
  const ship::SextantSetting& s = r.sextant;
  if (r.body.empty()) fail("no body");
  const bool artificial = s.horizon == ship::Horizon::artificial;
  if (artificial ? !within(r.hsDeg, 0, 180) : !within(r.hsDeg, -5, 90)) fail("Hs out of range");
  if (!within(r.dr.latDeg, -90, 90) || !within(r.dr.lonDeg, -180, 180)) fail("DR off the globe");
  if (r.zoneHours && !within(*r.zoneHours, -14, 12)) fail("zone out of range");
  if (!std::isfinite(r.atSec)) fail("a time that is no number");
  if (!within(s.heightOfEyeM, 0, 1000)) fail("height of eye out of range");
  if (artificial && s.heightOfEyeM != 0) fail("a height of eye with an artificial horizon");
  if (s.horizon == ship::Horizon::shortHorizon && !within(s.shortHorizonNm, 1e-300, 10))
    fail("a short horizon's distance out of range");
  if (!within(s.indexErrorMin, -30, 30)) fail("index error out of range");
  if (!within(s.temperatureC, -60, 60) || !within(s.pressureHpa, 800, 1100)) fail("the air");
  if (!(std::fabs(r.almanac.ut1MinusUtcS()) <= 0.9)) fail("dut1 out of range");
  if (r.almanac.ephemeris.path.size() > almanac::longestEphemerisPath)
    fail("ephemeris path too long");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tabrelix::fuzz::readRequestOfWords(data, size, cli::form::readFormRequest, checkRequest);
}
