// Fuzz target: any bytes as the key `tabrelix drill --grade` reads. Checked
// on every input:
//   - a truth or a fault that says something;
//   - the truth on the globe, its time finite, and its line written again
//     reads back as the same truth to the line's precision.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "drill/drill_key.h"
#include "invariant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrelix::drill;
  using tabrelix::fuzz::fail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto truth = readKeyTruth(text);
  if (!truth) {
    if (truth.reason().empty()) fail("no truth and no fault");
    return 0;
  }
  const auto& p = truth->position;
  if (!(std::fabs(p.latDeg) <= 90) || !(std::fabs(p.lonDeg) <= 180)) fail("truth off the globe");
  if (!std::isfinite(truth->fixTimeSec)) fail("a time not finite");
  const auto again = readKeyTruth(truthLine(*truth));
  if (!again) fail("its own line not read back", again.reason());
  if (std::fabs(again->position.latDeg - p.latDeg) > 1e-6 ||
      std::fabs(again->position.lonDeg - p.lonDeg) > 1e-6 ||
      std::fabs(again->fixTimeSec - truth->fixTimeSec) > 1)
    fail("its own line read back as another truth");
  return 0;
}
