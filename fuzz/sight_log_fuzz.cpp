// Fuzz target: whatever bytes a sight log holds, reading it must neither
// crash nor let a bad value through. Checked on every input:
//   - every fault names a line of the input and a column, and says what is
//     expected; faults come in line order;
//   - a log without faults has a sight or more, each on a line of its own in
//     order, with finite values in their ranges (an artificial horizon's
//     Hs up to 180°), and a DR on the globe;
//   - every sight of such a log corrects to a finite Ho, or is refused;
//   - its notebook figures (Ho, hand figures, the AP, the time as logged)
//     are finite and in their ranges, a time logged turned into a finite UTC.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fix/sight_log.h"
#include "invariant.h"
#include "ship/altitude_corrections.h"

namespace {

using namespace tabrelix::fix;
using namespace tabrelix;

using tabrelix::fuzz::fail;

void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

bool within(double x, double lo, double hi) {
  return std::isfinite(x) && x >= lo && x <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;  // a line ends at LF, CR LF or CR
  for (std::size_t i = 0; i < text.size(); ++i)
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  const SightLog log = readSightLog(text);
  // Read with a sink, the log hands on the same sights in the same order
  // (those without a time still without one) and tells the same faults.
  std::vector<LoggedSight> handed;
  const SightLog streamed =
      readSightLog(text, [&](std::vector<LoggedSight>& sights, const SightLog&) {
        for (LoggedSight& s : sights) handed.push_back(std::move(s));
      });
  check(streamed.sights.empty() && handed.size() == log.sights.size(), "sights handed on lost");
  for (std::size_t i = 0; i < handed.size() && i < log.sights.size(); ++i)
    check(handed[i].line == log.sights[i].line && handed[i].body == log.sights[i].body &&
              (handed[i].time.kind == TimeKind::none || handed[i].timeSec == log.sights[i].timeSec),
          "a sight handed on is not the one read whole");
  check(streamed.faults.size() == log.faults.size() && streamed.untimedSec == log.untimedSec,
        "faults or the untimed sights' time not those read whole");
  int lastLine = 0;
  for (const LogFault& f : log.faults) {
    check(f.line >= 1 && f.line <= lines, "fault line outside the input");
    check(f.line >= lastLine, "faults out of line order");
    lastLine = f.line;
    check(!f.column.empty(), "fault without a column");
    check(f.message.find("expected") != std::string::npos, "fault without what is expected");
  }
  if (!log.faults.empty()) return 0;
  check(!log.sights.empty(), "a log without faults and without sights");
  check(within(log.drLatDeg, -90, 90) && within(log.drLonDeg, -180, 180), "DR off the globe");
  check(std::isfinite(log.drTimeSec) && within(log.courseDeg, 0, 360) && within(log.speedKn, 0, 60),
        "bad DR time, course or speed");
  lastLine = 0;
  for (const LoggedSight& s : log.sights) {
    check(s.line > lastLine && s.line <= lines, "sight lines out of order");
    lastLine = s.line;
    check(!s.body.empty(), "sight without a body");
    const ship::SextantSetting& sextant = s.sextant;
    // An artificial horizon's angle is twice the altitude: up to 180°.
    const bool artificial = sextant.horizon == ship::Horizon::artificial;
    check(std::isfinite(s.timeSec) &&
              (artificial ? within(s.hsDeg, 0, ship::artificialHorizonHsLimitDeg)
                          : within(s.hsDeg, -5, 90)),
          "bad time or Hs");
    check(within(sextant.heightOfEyeM, 0, 1006) && within(sextant.indexErrorMin, -30, 30) &&
              within(sextant.temperatureC, -60, 60) && within(sextant.pressureHpa, 799, 1101),
          "a correction input out of range");
    check(!s.hoDeg || within(*s.hoDeg, -5, 90), "bad Ho");
    const HandFigures& h = s.hand();
    check(!h.ghaDeg || within(*h.ghaDeg, 0, 360), "bad hand GHA");
    check(!h.decDeg || within(*h.decDeg, -90, 90), "bad hand Dec");
    check(!h.hpDeg || within(*h.hpDeg, 0, 62.0 / 60), "bad hand HP");
    check(!h.sdDeg || within(*h.sdDeg, 0, 17.0 / 60), "bad hand SD");
    check(s.apLatDeg().has_value() == s.apLonDeg().has_value(), "half an AP");
    check(!s.apLatDeg() || (within(*s.apLatDeg(), -90, 90) && within(*s.apLonDeg(), -180, 180)),
          "an AP off the globe");
    check(within(s.time.zoneHours, -14, 12) && within(s.time.watchErrorSec, -43200, 43200),
          "bad zone or watch error");
    ship::CorrectionInputs in;
    in.hsDeg = s.hsDeg;
    in.sextant = s.sextant;
    in.sextant.limb = ship::Limb::centre;
    const ship::CorrectionValues v = ship::correctAltitude(in);
    check(!v.reducible || std::isfinite(v.hoDeg), "a reducible sight with a Ho that is not finite");
  }
  double lastChange = -INFINITY;
  for (const ship::TrackLeg& leg : log.changes) {
    check(leg.startSec >= lastChange, "changes of course out of time order");
    lastChange = leg.startSec;
    check(within(leg.courseDeg, 0, 360) && within(leg.speedKn, 0, 60), "bad change of course");
  }
  return 0;
}
