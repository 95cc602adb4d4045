#include "tutor/method_weakness.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "sight/intercept.h"
#include "tables/stand_ins.h"

namespace tabrelix::tutor::marking {

namespace {

// Within 0.6' of the zenith the direct check's azimuth is lost in rounding.
constexpr double kAzimuthLostDeg = 90 - 0.01;

// The AP of the right working as the direct check is entered with it.
sight::AssumedPosition assumedPositionOf(const Figures& right) {
  sight::AssumedPosition p;
  const Fig& lat = at(right, apLat);
  p.tableLat = lat.v;
  p.apLatName = lat.name ? lat.name : at(right, dec).name;
  p.absDec = at(right, dec).v;
  p.lha = at(right, lha).v;
  p.lhaWork = p.lha == 0 ? standins::kLhaZeroDeg : p.lha;
  return p;
}

// A bearing as the check writes Zn, "000.0" for a bearing that rounds to 360.
std::string bearingText(double deg) {
  const double shown = std::round(normalizedDeg(deg) * 10) / 10;
  char text[16];
  std::snprintf(text, sizeof text, "%05.1f", shown >= 360 ? shown - 360 : shown);
  return text;
}

}  // namespace

std::vector<std::string> methodWeaknessNotes(const Figures& right) {
  std::vector<std::string> notes;
  const sight::DirectCheck exact =
      sight::checkDirectly(assumedPositionOf(right), at(right, dec).name);
  const double tablesZn = at(right, zn).v;
  const double znOff = std::fabs(angleDifferenceDeg(tablesZn, exact.zn));
  // At a pole, or with the body in the zenith, no azimuth is exact: nothing
  // is set against the tables' then.
  const bool azimuthDefined = at(right, apLat).v < 90 && std::fabs(exact.hc) < kAzimuthLostDeg;
  if (azimuthDefined && znOff > kZnWeakDeg)
    notes.push_back("near the meridian the tables give Z\" coarsely: their Zn " +
                    bearingText(tablesZn) + "\u00b0 is " + fixed(znOff, 1) +
                    "\u00b0 from the exact " + bearingText(exact.zn) +
                    "\u00b0 (by direct trigonometry from the same AP, Dec and LHA); "
                    "plot the line with the exact Zn");
  // Near the zenith Table II's B changes slowly and Hc comes coarse; a body
  // below the horizon is not observed, and is said nothing of.
  const double tablesHc = at(right, hc).v;
  const double hcOff = std::fabs(tablesHc - exact.hc) * 60;
  if (tablesHc > 0 && hcOff > kHcWeakMin)
    notes.push_back("near the zenith the tables give Hc coarsely: their Hc " +
                    degreesMinutes(tablesHc, 0) + " is " + fixed(hcOff, 1) + "' from the exact " +
                    degreesMinutes(exact.hc, 1) +
                    " (by direct trigonometry from the same AP, Dec and LHA); the intercept "
                    "from it is as far out: work it from the exact Hc");
  return notes;
}

}  // namespace tabrelix::tutor::marking
