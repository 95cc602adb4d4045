// Fuzz target: any bytes as a compass observation log. Checked on every input:
//   - a log with faults has no more than the faults kept, each on a line of
//     the input (1 up to its number of lines) with a column and a message;
//   - a log without faults has at least one observation, its DR on the
//     globe, every bearing and heading in [0, 360), every variation within
//     180°.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "daysights/compass_log.h"
#include "fuzz_words.h"

namespace {

using tabrelix::fuzz::fail;

bool bearing(double x) {
  return x >= 0 && x < 360;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto log = tabrelix::daysights::readCompassLog(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' || c == '\r';
  if (log.faults.size() > tabrelix::fix::kFaultsKept) fail("more faults than are kept");
  for (const auto& f : log.faults) {
    if (f.line < 1 || static_cast<std::size_t>(f.line) > lines)
      fail("a fault off the log", f.message);
    if (f.column.empty() || f.message.empty()) fail("a fault that says nothing");
  }
  if (!log.faults.empty()) return 0;
  if (log.observations.empty()) fail("no fault and no observation");
  if (!(std::fabs(log.track.dr.latDeg) <= 90 && std::fabs(log.track.dr.lonDeg) <= 180))
    fail("DR off the globe");
  for (const auto& o : log.observations) {
    if (!bearing(o.compassBearingDeg) || !bearing(o.headingDeg)) fail("bearing out of range");
    if (o.variationDeg && !(std::fabs(*o.variationDeg) <= 180)) fail("variation out of range");
  }
  return 0;
}
