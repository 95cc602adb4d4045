// Fuzz target: any bytes as the key `tabrelix drill --grade` reads. Checked
// on every input:
//   - a truth or a fault that says something;
//   - the truth on the globe, its time finite, each sight's figures in
//     their ranges, and the key's lines written again read back as the same
//     key to the lines' precision.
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
  for (const auto& sight : truth->sights)
    if (sight.body.empty() || !std::isfinite(sight.timeSec) || !(sight.ghaDeg >= 0) ||
        !(sight.ghaDeg <= 360) || !(std::fabs(sight.decDeg) <= 90) ||
        !(std::fabs(sight.hoDeg) <= 180))
      fail("a sight's figures out of range");
  const auto again = readKeyTruth(keyLines(*truth));
  if (!again) fail("its own lines not read back", again.reason());
  if (std::fabs(again->position.latDeg - p.latDeg) > 1e-6 ||
      std::fabs(again->position.lonDeg - p.lonDeg) > 1e-6 ||
      std::fabs(again->fixTimeSec - truth->fixTimeSec) > 1 ||
      again->sights.size() != truth->sights.size() ||
      again->courseDeg.has_value() != truth->courseDeg.has_value())
    fail("its own lines read back as another key");
  for (std::size_t i = 0; i < again->sights.size(); ++i)
    if (again->sights[i].body != truth->sights[i].body ||
        std::fabs(again->sights[i].hoDeg - truth->sights[i].hoDeg) > 1e-6)
      fail("a sight read back as another");
  return 0;
}
