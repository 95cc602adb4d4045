/*
 * Builds the readable report as one string, section by section. formatText takes the band tables
 * from the summaries in the report and the other sections straight from the sweep it points to, so
 * that sweep must still be alive. Each section function returns its finished text, or an empty
 * string where it has nothing to say, and they are joined in a fixed order. Errors go through
 * errorUp and are rounded up, while altitudes and azimuths are formatted separately.
 */
#include <cstdio>
#include <string>

#include "accuracy/report.h"
#include "accuracy/report_format.h"
#include "core/angle_text.h"
#include "core/numeric.h"

// The report for a reader.
namespace tabrelix::accuracy {

namespace {

// Index 0 is interpolation off and 1 is on, the order in which runSweep fills the settings array.
const char* settingName(int i) {
  return i == 0 ? "off" : "on";
}

// The grid, what is kept, and how the figures are defined.
std::string textPreamble(const SweepResult& sweep) {
  const Grid& g = sweep.grid;
  // Both settings sweep the same grid, so the counts of the first are quoted once for the two.
  const SettingResult& s = sweep.settings[0];
  std::string t;
  t += "Accuracy of the table method (Tables I and II) against the exact triangle\n\n";
  t += "Grid: AP latitude " + std::to_string(g.latFrom) + " to " + std::to_string(g.latTo) +
       " N, declination " + namedDegrees(g.decFrom, 'N', 'S') + " to " +
       namedDegrees(g.decTo, 'N', 'S') + ", LHA " + std::to_string(g.lhaFrom) + " to " +
       std::to_string(g.lhaTo) + ", whole degrees:\n";
  t += "  " + grouped(s.grid) +
       " triangles, each entered as a sight (DR Lat the latitude N, DR Lon 0 E,\n"
       "  GHA = LHA) and reduced by the work form's own code, interpolation off and on.\n";
  t += "In the bands: " + grouped(s.kept) + " triangles with exact altitude above 0 (" +
       grouped(s.horizon) + " on the horizon\n  and " + grouped(s.below) +
       " below it are left out).\n";
  t += "Exact values, in double precision: altitude = atan2(up, hypot(north, east)),\n"
       "  Zn = atan2(east, north), with up = sin L sin d + cos L cos d cos LHA,\n"
       "  north = cos L sin d - sin L cos d cos LHA, east = -cos d sin LHA.\n";
  // The short way round matters near north: 359.9 and 0.1 degrees differ by 0.2, not 359.8.
  t += "Errors: |form - exact|; Hc in minutes of arc, Zn in degrees the short way round\n"
       "  0/360. RMS, 95th percentile (nearest rank) and maximum, each rounded up at its\n"
       "  last digit (the CSV gives them in full). A triangle is in the band whose lower\n"
       "  edge its exact altitude (judged to 1e-9 degree) has reached; 88-90 includes 90.\n";
  return t;
}

// One row of a band table.
std::string bandLine(const BandRow& row) {
  // These widths and the headings typed out in textBands form one table, so change them together.
  // A label such as "0-30" gets four blanks to fill its 8 columns.
  return "  " + padRight(row.label, 8) + padLeft(grouped(row.hc.count), 11) +
         padLeft(errorUp(row.hc.rms, 3), 9) + padLeft(errorUp(row.hc.p95, 3), 8) +
         padLeft(errorUp(row.hc.max, 3), 8) + padLeft(grouped(row.zn.count), 12) +
         padLeft(errorUp(row.zn.rms, 3), 8) + padLeft(errorUp(row.zn.p95, 3), 8) +
         padLeft(errorUp(row.zn.max, 3), 8) + "\n";
}

// The band table of one setting.
std::string textBands(const SettingReport& r, int setting) {
  std::string t = setting == 0 ? "\nInterpolation off (d+b and Hc to whole minutes)\n"
                               : "\nInterpolation on (d+b and Hc to tenths of a minute)\n";
  t += "  Band      Triangles   |dHc| minutes of arc     With Zn   |dZn| degrees\n"
       "                           RMS     p95     max                RMS     p95     max\n";
  for (const BandRow& row : r.bands) t += bandLine(row);
  // The row for all bands is kept outside the array, so it is added by hand after the loop.
  t += bandLine(r.all);
  return t;
}

// The triangles with the body overhead.
std::string textZenith(const SweepResult& sweep) {
  const long n = sweep.settings[0].zenith;
  // An empty string drops the section from the report, for instance on a small grid that never has
  // the body overhead.
  if (n == 0) return "";
  return "\nZn at the zenith: " + grouped(n) +
         " triangles have the body exactly overhead (AP latitude = declination,\n"
         "  LHA 0). Zn has no value there: they count for Hc, not in the \"With Zn\" column.\n";
}

// The guarded cases, both settings.
std::string textGuards(const SweepResult& sweep) {
  std::string t =
      "\nGuarded cases: where the reduction replaces a value that has no finite table entry.\n"
      "  The largest errors are over the triangles in the bands and on the horizon.\n"
      "  Guard                                          Int  In grid In bands Horizon"
      " max|dHc|' max|dZn|\n";
  // Each guard takes two lines, off and then on, and its description stands on the first only. "In
  // grid" also counts triangles below the horizon, so it can be larger than "In bands" and
  // "Horizon" together.
  for (int g = 0; g < kGuardCount; ++g) {
    for (int i = 0; i < 2; ++i) {
      const GuardTally& x = sweep.settings[toSize(i)].guards[toSize(g)];
      t += "  " + padRight(i == 0 ? guardDescription(g) : "", 47) + padRight(settingName(i), 4) +
           padLeft(grouped(x.grid), 8) + padLeft(grouped(x.kept), 9) +
           padLeft(grouped(x.horizon), 8) + padLeft(errorUp(x.maxHcError, 3), 10) +
           padLeft(errorUp(x.maxZnError, 3), 9) + "\n";
    }
  }
  return t;
}

// True when the check line fared the same with both settings.
bool checkIsTheSame(const SweepResult& sweep) {
  for (int b = 0; b < kBandCount; ++b) {
    const CheckTally& x = sweep.settings[0].check[toSize(b)];
    const CheckTally& y = sweep.settings[1].check[toSize(b)];
    // The comparison is exact on purpose: the two tables are merged into one only if no figure
    // differs, even in the last bit.
    if (x.maxHcError != y.maxHcError || x.maxZnError != y.maxZnError) return false;
  }
  return true;
}

// The work form's check line against the exact values.
std::string textCheck(const SweepResult& sweep) {
  const bool same = checkIsTheSame(sweep);
  std::string t =
      "\nThe work form's own check line (\"Verify:\", direct formula at the AP) against the\n"
      "  exact values, largest difference in each band";
  t += same ? " (the same with either setting):\n" : ":\n";
  t += "  Band     Int  max|dHc|'  max|dZn|\n";
  // When both settings agree, one pass over setting 0 is enough, and its rows say "any" in place
  // of off or on.
  for (int i = 0; i < (same ? 1 : 2); ++i) {
    for (int b = 0; b < kBandCount; ++b) {
      const CheckTally& c = sweep.settings[toSize(i)].check[toSize(b)];
      // The check line gets four decimals, one more than the band tables.
      t += "  " + padRight(bandLabel(b), 9) + padRight(same ? "any" : settingName(i), 4) +
           padLeft(errorUp(c.maxHcError, 4), 10) + padLeft(errorUp(c.maxZnError, 4), 10) + "\n";
    }
  }
  return t;
}

// Whether every reduction was the intended triangle and gave only numbers.
std::string textSoundness(const SweepResult& sweep) {
  std::string t = "\n";
  for (int i = 0; i < 2; ++i) {
    const SettingResult& s = sweep.settings[toSize(i)];
    // Mismatches are counted as failures but reported as successes, hence the subtraction: 1,000
    // reductions with 2 mismatches print as 998. The leading std::string lets + join the C strings
    // after it.
    t += std::string("Interpolation ") + settingName(i) + ": " + grouped(s.grid) +
         " reductions; AP and LHA as intended in " + grouped(s.grid - s.apMismatches) +
         ";\n  a figure that is not a finite number in " + grouped(s.nonFinite) + ".\n";
  }
  return t;
}

// Hc as the work form shows it: whole minutes, or tenths with interpolation.
std::string formHc(const TriangleMeasure& m) {
  return degreesMinutes(m.tableHc, m.interpolation ? 1 : 0);
}

// One worst triangle: its entries and its results.
std::string worstLine(int rank, const TriangleMeasure& m) {
  char zn[32], exactZn[32];
  // The azimuths are rounded to nearest but the error is taken from the full values, so the
  // printed columns need not subtract to it. A form Zn of 123.456 against an exact 123.412 prints
  // as 123.5 and 123.412 with an error of 0.044.
  std::snprintf(zn, sizeof zn, "%.1f", m.tableZn);
  std::snprintf(exactZn, sizeof exactZn, "%.3f", m.exact.azimuth);
  // Both texts are always prepared, but an undefined azimuth shows as a dash in the exact and
  // error columns. This can happen only in the list by Hc, since SettingResult::add offers worstZn
  // no triangle without a defined azimuth.
  const bool defined = m.exact.azimuthDefined;
  return "  " + padLeft(std::to_string(rank), 2) + "  " +
         padRight(namedDegrees(m.triangle.lat, 'N', 'S'), 7) +
         padRight(namedDegrees(m.triangle.dec, 'N', 'S'), 7) +
         padLeft(std::to_string(m.triangle.lha), 4) + "  " + padRight(bandLabel(m.band), 6) +
         padLeft(degreesMinutes(m.exact.altitude, 2), 11) + padLeft(formHc(m), 11) +
         padLeft(errorUp(m.hcError, 2), 8) + padLeft(defined ? exactZn : "-", 10) + padLeft(zn, 8) +
         padLeft(defined ? errorUp(m.znError, 3) : "-", 8) + "\n";
}

// The worst triangles of one list.
std::string textWorst(const WorstList& list, int setting) {
  // The number comes from the list, so a grid with too few triangles to fill it is still described
  // correctly.
  std::string t = std::string("\nThe ") + std::to_string(list.entries().size()) +
                  " worst triangles by " + (list.ranking() == Ranking::byHc ? "|dHc|" : "|dZn|") +
                  ", interpolation " + settingName(setting) +
                  " (enter DR Lat, DR Lon 0 E, Dec, GHA; any Ho)\n"
                  "   #  DR Lat Dec     GHA  Band     exact Hc    form Hc  |dHc|'  exact Zn"
                  " form Zn   |dZn|\n";
  // Ranks start at 1 and follow the order in which the list gives its entries.
  int rank = 0;
  for (const TriangleMeasure& m : list.entries()) t += worstLine(++rank, m);
  return t;
}

}  // namespace

std::string formatText(const AccuracyReport& report) {
  // The pointer is null in a default AccuracyReport; buildReport sets it, so only a report made
  // there can be formatted.
  const SweepResult& sweep = *report.sweep;
  std::string t = textPreamble(sweep);
  for (int i = 0; i < 2; ++i) t += textBands(report.settings[toSize(i)], i);
  t += textZenith(sweep);
  t += textGuards(sweep);
  t += textCheck(sweep);
  t += textSoundness(sweep);
  // Both lists by Hc come before both by Zn, so the two settings can be compared side by side.
  for (int i = 0; i < 2; ++i) t += textWorst(sweep.settings[toSize(i)].worstHc, i);
  for (int i = 0; i < 2; ++i) t += textWorst(sweep.settings[toSize(i)].worstZn, i);
  return t;
}

}  // namespace tabrelix::accuracy
