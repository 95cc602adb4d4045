// The worked sight: the book's figures looked up as a navigator looks them
// up, each rounded as its page prints it.
#include "cli/book/worked_sight.h"

#include <cmath>
#include <cstdio>

#include "cli/almanac_text.h"
#include "cli/book/altitude_tables.h"
#include "cli/book/daily_pages.h"
#include "cli/book/increment_pages.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "core/plain_text.h"
#include "ship/altitude_corrections.h"
#include "ship/horizon.h"
#include "sight/sight_reduction.h"
#include "sight/work_form.h"

namespace tabrelix::cli::book {

namespace {

constexpr int kHour = 9, kMinute = 42, kSecond = 17;  // UT of the sight
constexpr double kEyeM = 4.0, kIndexErrorMin = 1.2;   // on the arc
// 40°15' north.
constexpr double kDrLatDeg = 40.25;

// Rounds to 0.1', halves away from zero: 12.34 becomes 12.3. Each figure goes through this before
// it is used further, so the example adds up from the printed figures.
double tenthsOf(double arcmin) {
  return std::round(arcmin * 10.0) / 10.0;
}

// A critical table's figure for x, as its rows give it.
double lookUp(const std::vector<CriticalRow>& rows, double x) {
  // The rows must rise by `from`: the last one that starts at or below x wins. An x below the
  // first row keeps the first row's figure, and an empty table is not allowed. The small tolerance
  // lets an x that lies on a row's start, but for floating-point error, count as reaching it.
  double found = rows.front().correctionArcmin;
  for (const CriticalRow& r : rows)
    if (r.from <= x + 1e-9) found = r.correctionArcmin;
  return found;
}

// Figures the format does not use are ignored, so callers pass one to three. Text beyond 159
// characters is cut off.
std::string line(const char* format, double a, double b = 0, double c = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

}  // namespace

// Works forward from the day's figures to GHA and Dec, picks a DR that suits them, works back from
// its altitude to a plausible Hs, then corrects that Hs forward to Ho as a navigator would. The
// day must have hourly rows for 9h and 12h.
std::vector<std::string> workedSightLines(const tabrelix::almanac::DailyPage& day) {
  const auto h = static_cast<std::size_t>(kHour);
  // 42m 17s is 2537 seconds past the hour.
  const double seconds = kMinute * 60.0 + kSecond;
  const double half = correctionSeconds(kMinute, kSecond);
  // The daily page's figures, as printed.
  const double ghaHour = tenthsOf(day.sun.ghaDeg[h] * 60.0);
  const double decHour = tenthsOf(day.sun.decDeg[h] * 60.0);
  const double v = tenthsOf(day.sun.meanVArcminPerHour);
  // d is signed by whether the declination's size grows or shrinks, not by north or south, so its
  // correction is added to the magnitude below.
  const double dNamed = tenthsOf(dAsNamed(day.sun.decDeg[12], day.sun.meanDArcminPerHour));
  const double sd = tenthsOf(day.sun.semiDiameterArcmin);
  // The minute's page.
  const double increment = tenthsOf(incrementArcmin(15.0, seconds));
  // The correction is found for the size of v and then given its sign, as is done for d.
  const double vCorrection = std::copysign(tenthsOf(correctionArcmin(std::fabs(v), half)), v);
  const double dCorrection =
      std::copysign(tenthsOf(correctionArcmin(std::fabs(dNamed), half)), dNamed);
  const double gha = normalizedDeg((ghaHour + increment + vCorrection) / 60.0);
  // Worked on the magnitude, with the name put back afterwards: a Dec of -600.0' with a d
  // correction of +0.3' becomes -600.3', further south.
  const double decMagnitude = std::fabs(decHour) + dCorrection;
  const double dec = std::copysign(decMagnitude, decHour) / 60.0;
  // A DR in the morning sky: the Sun some 35° east of the meridian.
  const double drLon = normalizedLongitudeDeg(std::floor(-35.0 - gha) + 0.38);
  const ship::GeoPoint dr{kDrLatDeg, drLon};
  const double trueAltitude = ship::horizonPlace(gha, dec, dr).altitudeDeg;
  // The altitude corrections' pages.
  const double dip =
      lookUp(criticalRows([](double m) { return ship::dipCorrectionMin(m); }, 0, 30, 0.1), kEyeM);
  const auto sunRows = criticalRows(sunCentreCorrectionArcmin, 3.0, 90.0, 1.0 / 600.0);
  // Hs as read: 4.0' above what the DR gives, near enough for an example.
  const double roughCorrection = lookUp(sunRows, trueAltitude) + sd;
  // The corrections are undone here, using the true altitude for the table because Ha is not known
  // yet. The result is rounded to 0.1', which is 1/600 of a degree.
  const double hs =
      std::round((trueAltitude - (roughCorrection + dip - kIndexErrorMin - 4.0) / 60.0) * 600.0) /
      600.0;
  // An error on the arc reads too high, so it is subtracted. Ha is rounded before the look-up, as
  // the navigator would enter the table with it.
  const double ha = std::round((hs + (-kIndexErrorMin + dip) / 60.0) * 600.0) / 600.0;
  const double sunCorrection = lookUp(sunRows, ha) + sd;
  const double ho = ha + sunCorrection / 60.0;
  std::vector<std::string> lines = {
      "Example: the Sun's lower limb on " + dayTitle(day.date) + " at " + line("%02.0f", kHour) +
          "h " + line("%02.0f", kMinute) + "m " + line("%02.0f", kSecond) + "s UT,",
      "from DR " + latitudeText(dr.latDeg) + " " + longitudeText(dr.lonDeg) +
          "; height of eye 4.0 m, index error 1.2' on the arc.",
      "",
      "  Daily page, " + line("%02.0f", kHour) + "h:   GHA " + hourAngleText(ghaHour / 60.0) +
          "   Dec " + declinationText(decHour / 60.0) + "   v " + signedTenthsText(v) + "  d " +
          signedTenthsText(dNamed) + "  SD " + tenthsText(sd),
      "  Increments " + line("%02.0f", kMinute) + "m " + line("%02.0f", kSecond) +
          "s:   " + hourAngleText(increment / 60.0) + "   v corr " + signedTenthsText(vCorrection) +
          "   d corr " + signedTenthsText(dCorrection),
      "  GHA = " + hourAngleText(gha) + "      Dec = " + declinationText(dec),
      "",
      "  Hs " + degreesMinutes(hs, 1) + "   index corr " + signedTenthsText(-kIndexErrorMin) +
          "   dip (4.0 m) " + signedTenthsText(dip) + "   Ha " + degreesMinutes(ha, 1),
      "  Sun, SD " + tenthsText(sd) + ", lower limb: " + signedTenthsText(sunCorrection) +
          "   (standard air: no additional correction)",
      "  Ho = " + degreesMinutes(ho, 1),
      "",
      "  The H.O. 208 working from the DR's assumed position (Tables I and II):",
      ""};
  sight::SightAngles angles;
  angles.latValue = dr.latDeg;
  angles.lonValue = dr.lonDeg;
  angles.decValue = dec;
  angles.ghaValue = gha;
  angles.hoValue = ho;
  // The names come from the signs of the angles, so every value must be set before this call.
  const sight::SightNames names = sight::namesFromSigns(angles);
  const sight::SightReduction reduction = sight::reduceWholeSight(angles, names, true);
  const std::string form = plainText(sight::workFormScreen(angles, names, reduction));
  // Takes the form row by row up to each newline; text after the last newline would not be taken.
  for (std::size_t start = 0, end; (end = form.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::string row = form.substr(start, end - start);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (!row.empty() || (!lines.empty() && !lines.back().empty())) lines.push_back("  " + row);
  }
  return lines;
}

}  // namespace tabrelix::cli::book
