#include "cli/fix/fix_report.h"

#include <algorithm>
#include <cmath>

#include "cli/csv_writer.h"
#include "cli/fix/fix_text.h"
#include "cli/json_writer.h"
#include "fix/log_values.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::fix::FixResult;
using tabrelix::fix::GeoPoint;
using tabrelix::fix::Limb;
using tabrelix::fix::LineOfPosition;

// "41°22.4'N 65°41.3'W".
std::string positionText(const GeoPoint& p) {
  return latitudeText(p.latDeg) + " " + longitudeText(p.lonDeg);
}

// A bearing as three whole degrees, "045°".
std::string bearingText(double deg) {
  long whole = std::lround(deg);
  if (whole >= 360) whole -= 360;
  char text[32];
  std::snprintf(text, sizeof text, "%03ld°", whole);
  return text;
}

// An intercept's size in NM for the summary's column: to a tenth below
// 100 NM, whole miles beyond (the figure in full is in CSV and JSON).
std::string interceptText(double interceptNm) {
  const double size = std::fabs(interceptNm);
  return fixed(size, size < 99.95 ? 1 : 0);
}

// The date part and the time part of a UTC instant's text, "2026-06-22" and "04:22:30".
std::string datePart(almanac::UtcSeconds sec) {
  return almanac::formatUtcText(sec).substr(0, 10);
}
std::string timePart(almanac::UtcSeconds sec) {
  return almanac::formatUtcText(sec).substr(11, 8);
}

// True when the fix left the `i`th used sight out as implausible.
bool leftOut(const FixRun& run, std::size_t i) {
  return i < run.result.lines.size() && run.result.lines[i].leftOut;
}

const char* limbName(Limb limb) {
  return limb == Limb::lower ? "lower" : limb == Limb::upper ? "upper" : "centre";
}

// The AP as the table method takes it: whole degrees of latitude.
std::string apText(const GeoPoint& ap) {
  return std::to_string(std::lround(std::fabs(ap.latDeg))) + (ap.latDeg < 0 ? "°S " : "°N ") +
         longitudeText(ap.lonDeg);
}

// Rows of the corrections table.
void correctionsTable(const FixRun& run, std::string& out) {
  bool oneDate = true;
  for (const tabrelix::fix::PreparedSight& s : run.sights.used)
    oneDate =
        oneDate && datePart(s.logged.timeSec) == datePart(run.sights.used.front().logged.timeSec);
  const std::size_t timeWidth = oneDate ? 8 : 14;
  out += "Corrections, minutes of arc\n";
  out += padRight("line", 5) + padRight("body", 12) + padRight("UTC", timeWidth + 1) +
         padLeft("Hs", 8) + padLeft("IC", 6) + padLeft("dip", 6) + padLeft("refr", 6) +
         padLeft("SD", 6) + padLeft("PA", 6) + padLeft("Ho", 9) + "\n";
  for (const tabrelix::fix::PreparedSight& s : run.sights.used) {
    const auto& c = s.corrections;
    const std::string when = almanac::formatUtcText(s.logged.timeSec);
    out += padLeft(std::to_string(s.logged.line), 4) + " " + padRight(s.figures.name, 11) + " " +
           padRight(when.substr(oneDate ? 11 : 5, timeWidth), timeWidth) + " " +
           padLeft(degreesMinutes(s.logged.hsDeg), 8) +
           padLeft(fixed(c.indexCorrectionMin, 1, true), 6) + padLeft(fixed(c.dipMin, 1, true), 6) +
           padLeft(fixed(c.refractionMin, 1, true), 6) +
           padLeft(fixed(c.semiDiameterMin, 1, true), 6) +
           padLeft(fixed(c.parallaxMin, 1, true), 6) + padLeft(degreesMinutes(c.hoDeg), 9) + "\n";
  }
  if (oneDate && !run.sights.used.empty())
    out += "(times on " + datePart(run.sights.used.front().logged.timeSec) + ")\n";
}

// Rows of the lines-of-position table.
void linesTable(const FixRun& run, std::string& out) {
  out += "\nLines of position (H.O. 208, interpolation " +
         std::string(run.request.interpolation ? "on" : "off") + "), intercepts NM Toward/Away\n";
  out += padRight("body", 11) + padLeft("Ho", 9) + padLeft("GHA", 10) + padLeft("Dec", 10) + "  " +
         padRight("AP", 15) + padLeft("Hc", 9) + padLeft("Zn", 6) + padLeft("int.", 7) + "\n";
  for (std::size_t i = 0; i < run.result.lines.size(); ++i) {
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    const LineOfPosition& lop = run.result.lines[i];
    const double interceptNm = lop.interceptNm;
    out += padRight(s.figures.name, 11) + padLeft(degreesMinutes(s.corrections.hoDeg), 9) +
           padLeft(degreesMinutes(s.figures.ghaDeg), 10) +
           padLeft(latitudeText(s.figures.decDeg), 10) + "  " +
           padRight(lop.circle ? "circle" : apText(lop.ap), 15) +
           padLeft(degreesMinutes(lop.hcDeg, run.request.interpolation || lop.circle ? 1 : 0), 9) +
           padLeft(fixed(lop.znDeg, 1), 6) +
           padLeft(interceptText(interceptNm) + (lop.reduction.intercept.toward ? " T" : " A"), 7) +
           "\n";
  }
}

}  // namespace

std::string circleSightText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition& lop = run.result.lines[i];
  const double zenithDistanceDeg = 90.0 - s.corrections.hoDeg;
  return "Line " + std::to_string(s.logged.line) + " (" + s.figures.name + ") is " +
         degreesMinutes(zenithDistanceDeg) +
         " from the zenith: it is worked as its circle of "
         "position, " +
         fixed(zenithDistanceDeg * 60.0, 1) + " NM round the body's geographical position " +
         positionText(lop.gp) + ", by spherical trigonometry rather than by the tables (within " +
         fixed(tabrelix::fix::circleZenithDistanceDeg, 0) +
         "° of the zenith the tables' straight line, from an AP up to 40 NM away, is not that "
         "circle); its Hc and Zn are exact at the fix run back to " +
         timePart(s.logged.timeSec) + ".";
}

std::string weakLineText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition& lop = run.result.lines[i];
  const tabrelix::fix::LineError& e = lop.methodError;
  std::string text = "Line " + std::to_string(s.logged.line) + " (" + s.figures.name + ") at " +
                     degreesMinutes(s.corrections.hoDeg) + ": the tables' line has an error of " +
                     fixed(e.totalNm(), 1) + " NM of its own here, besides the sextant's " +
                     fixed(run.request.sigmaNm, 1) + " NM (their Hc is good to " +
                     fixed(e.hcNm, 1) + "' at that altitude";
  if (e.departureNm >= 0.05)
    text += ", and the straight line stands " + fixed(e.departureNm, 1) +
            " NM off its circle at the fix";
  text += "): it counts for less in the fix, and widens the ellipse.";
  return text;
}

std::string implausibleSightText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition& lop = run.result.lines[i];
  std::string text = "Warning: line " + std::to_string(s.logged.line) + " (" + s.figures.name +
                     "): the intercept from the DR is " + fixed(std::fabs(lop.drInterceptNm), 0) +
                     " NM";
  if (lop.hcDeg < 0)
    text += ", and the body is " + degreesMinutes(-lop.hcDeg, 0) + " below the horizon there";
  text += "; more than " + fixed(tabrelix::fix::implausibleInterceptNm, 0) +
          " NM is implausible: is the time local rather than UTC, or is it another body? ";
  text += lop.leftOut ? "The sight is left out of the fix."
                      : "It is kept: the other sights do not tell it from a DR that is out.";
  return text;
}

namespace {

// The lines' standard errors in the fix: "a line's standard error 1.0 NM"
// when they are alike to a tenth, else their range.
std::string standardErrorsText(const FixResult& r) {
  double low = 0, high = 0;
  bool first = true;
  for (const LineOfPosition& lop : r.lines) {
    if (lop.leftOut) continue;
    const double sigma = lop.sigmaNm * r.sigmaScale;
    low = first ? sigma : std::min(low, sigma);
    high = first ? sigma : std::max(high, sigma);
    first = false;
  }
  if (fixed(low, 1) == fixed(high, 1)) return "a line's standard error " + fixed(high, 1) + " NM";
  return "lines' standard errors " + fixed(low, 1) + " to " + fixed(high, 1) + " NM";
}

// The fix, its ellipse, the run from the DR and the residuals.
void fixSection(const FixRun& run, std::string& out) {
  const FixResult& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  out += "\n";
  switch (r.outcome) {
    case FixOutcome::noSight:
      out += "No fix: no sight could be used.\n";
      return;
    case FixOutcome::parallel:
      out += "No fix: the lines of position are parallel (the widest cut is " +
             fixed(r.widestCutDeg, 1) + "°), so they do not cross.\n";
      return;
    case FixOutcome::unsettled:
      out += "No fix: the position still moved " + fixed(r.lastMoveNm, 1) + " NM at the last of " +
             std::to_string(r.iterations) +
             " reductions of the sights; check the DR and the sights.\n";
      return;
    case FixOutcome::farFromSights: {
      const double days = std::fabs(at - r.nearestSightSec) / 86400.0;
      out += wrapped("No fix: the time of the fix, " + almanac::formatUtcText(at) + ", is " +
                         fixed(days, days < 10 ? 1 : 0) + " days from the nearest sight (" +
                         almanac::formatUtcText(r.nearestSightSec) +
                         "); the lines are carried along the track to the time of the fix, "
                         "and a DR is not to be trusted so far: give --at within a day of the "
                         "sights.",
                     80, 2);
      return;
    }
    case FixOutcome::lineOnly: {
      const auto kept = std::find_if(r.lines.begin(), r.lines.end(),
                                     [](const LineOfPosition& l) { return !l.leftOut; });
      const LineOfPosition& lop = *kept;
      if (lop.circle) {
        const double hoDeg =
            run.sights.used[static_cast<std::size_t>(kept - r.lines.begin())].corrections.hoDeg;
        out += "No fix: one sight gives a circle of position only.\n";
        out += "Circle of position: " + fixed((90.0 - hoDeg) * 60.0, 1) +
               " NM round the body's geographical position " + positionText(lop.gp) + "\n";
      } else {
        out += "No fix: one sight gives a line of position only.\n";
        out += "Line of position: AP " + apText(lop.ap) + ", Zn " + fixed(lop.znDeg, 1) +
               "°, intercept " + fixed(std::fabs(lop.interceptNm), 1) + " NM " +
               (lop.reduction.intercept.toward ? "toward" : "away") + "\n";
      }
      if (tabrelix::fix::distanceNm(tabrelix::fix::offsetBetween(lop.ap, lop.apAtFixTime)) >= 0.05)
        out += "  the AP run to " + timePart(at) + " UTC " + datePart(at) + ": " +
               positionText(lop.apAtFixTime) + "\n";
      out += "  the point of the line nearest the DR: " + positionText(r.position) + "\n";
      out += "  " + fixed(tabrelix::fix::distanceNm(r.drToFix), 1) + " NM, bearing " +
             bearingText(tabrelix::fix::bearingDeg(r.drToFix)) + ", from the DR " +
             positionText(r.drAtFixTime) + "\n";
      return;
    }
    case FixOutcome::fix:
      break;
  }
  out += "Fix at " + timePart(at) + " UTC " + datePart(at) + ": " + positionText(r.position) + "\n";
  const double axis = r.ellipse.majorAxisDeg;
  out += "  95 % error ellipse: " + fixed(r.ellipse.semiMajorNm, 1) + " by " +
         fixed(r.ellipse.semiMinorNm, 1) + " NM (semi-axes), major axis " + bearingText(axis) +
         "-" + bearingText(axis + 180) + "\n";
  out += "  from the DR " + positionText(r.drAtFixTime) + ": " +
         fixed(tabrelix::fix::distanceNm(r.drToFix), 1) + " NM, bearing " +
         bearingText(tabrelix::fix::bearingDeg(r.drToFix)) + "\n";
  out += "  " + wrapped(std::to_string(r.linesInFix) + " lines cutting at up to " +
                            fixed(r.widestCutDeg, 0) + "°; " + standardErrorsText(r) + "; " +
                            std::to_string(r.iterations) +
                            (r.iterations == 1 ? " reduction" : " reductions"),
                        78, 4);
  out += "Residuals, NM (+ the line lies beyond the fix toward the body)\n";
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    out += "  line " + padLeft(std::to_string(s.logged.line), 4) + "  " +
           padRight(s.figures.name, 11) + padLeft(fixed(r.lines[i].residualNm, 1, true), 8) +
           (r.lines[i].leftOut   ? "  left out: implausible"
            : r.lines[i].blunder ? "  likely blunder: far beyond the others"
                                 : "") +
           "\n";
  }
  if (r.poorGeometry)
    out += "Poor geometry: no two lines cut at 30° or more (the widest cut is " +
           fixed(r.widestCutDeg, 0) + "°); the fix is weak across the lines.\n";
}

}  // namespace

std::string fixSummaryText(const FixRun& run) {
  std::string out;
  const auto& log = run.log;
  out += "Sight log " + run.logName + "\nDR " + positionText({log.drLatDeg, log.drLonDeg}) +
         " at " + almanac::formatUtcText(log.drTimeSec) + ", course " + bearingText(log.courseDeg) +
         ", speed " + fixed(log.speedKn, 1) + " kn" +
         (log.changes.empty() ? "" : ", with later changes") + "\n\n";
  if (!run.sights.used.empty()) {
    correctionsTable(run, out);
    if (!run.result.lines.empty()) linesTable(run, out);
  }
  for (std::size_t i = 0; i < run.result.lines.size(); ++i)
    if (run.result.lines[i].circle) out += wrapped(circleSightText(run, i), 80, 2);
  for (std::size_t i = 0; i < run.result.lines.size(); ++i)
    if (run.result.lines[i].methodError.totalNm() >= tabrelix::fix::weakLineNm &&
        !run.result.lines[i].leftOut)
      out += wrapped(weakLineText(run, i), 80, 2);
  for (std::size_t i = 0; i < run.result.lines.size(); ++i)
    if (run.result.lines[i].implausible) out += wrapped(implausibleSightText(run, i), 80, 2);
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused)
    out += wrapped("Not used: line " + std::to_string(s.line) + " (" + s.body + "): " + s.reason,
                   80, 2);
  fixSection(run, out);
  return out;
}

constexpr int csvColumns = 39;

std::string fixCsv(const FixRun& run) {
  CsvWriter csv;
  int written = 0;  // fields on the current row
  const auto pad = [&](int upTo) {
    for (; written < upTo; ++written) csv.field("");
  };
  csv.row();
  for (const char* name : {"record",
                           "line",
                           "body",
                           "time_utc",
                           "used",
                           "reason",
                           "limb",
                           "hs_deg",
                           "index_correction_min",
                           "dip_min",
                           "refraction_min",
                           "semi_diameter_min",
                           "parallax_min",
                           "ho_deg",
                           "gha_deg",
                           "dec_deg",
                           "dr_lat_deg",
                           "dr_lon_deg",
                           "ap_lat_deg",
                           "ap_lon_deg",
                           "hc_deg",
                           "zn_deg",
                           "intercept_nm",
                           "toward",
                           "residual_nm",
                           "blunder",
                           "lat_deg",
                           "lon_deg",
                           "ellipse_semi_major_nm",
                           "ellipse_semi_minor_nm",
                           "ellipse_major_axis_deg",
                           "dr_to_fix_nm",
                           "dr_to_fix_bearing_deg",
                           "widest_cut_deg",
                           "poor_geometry",
                           "outcome",
                           "dr_intercept_nm",
                           "implausible",
                           "left_out"})
    csv.field(name);
  for (std::size_t i = 0; i < run.sights.used.size(); ++i) {
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    const auto& c = s.corrections;
    csv.row()
        .field("sight")
        .field(s.logged.line)
        .field(s.figures.name)
        .field(almanac::formatUtcInFull(s.logged.timeSec))
        .field(!leftOut(run, i))
        .field(leftOut(run, i) ? "implausible intercept" : "")
        .field(limbName(s.logged.limb))
        .field(s.logged.hsDeg)
        .field(c.indexCorrectionMin)
        .field(c.dipMin)
        .field(c.refractionMin)
        .field(c.semiDiameterMin)
        .field(c.parallaxMin)
        .field(c.hoDeg)
        .field(s.figures.ghaDeg)
        .field(s.figures.decDeg);
    written = 16;
    if (i < run.result.lines.size()) {
      const LineOfPosition& lop = run.result.lines[i];
      written = 26;
      csv.field(lop.dr.latDeg)
          .field(lop.dr.lonDeg)
          .field(lop.ap.latDeg)
          .field(lop.ap.lonDeg)
          .field(lop.hcDeg)
          .field(lop.znDeg)
          .field(lop.interceptNm)
          .field(lop.reduction.intercept.toward)
          .field(lop.residualNm)
          .field(lop.blunder);
      pad(36);
      csv.field(lop.drInterceptNm).field(lop.implausible).field(lop.leftOut);
      written = csvColumns;
    }
    pad(csvColumns);
  }
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused) {
    csv.row().field("sight").field(s.line).field(s.body).field("").field(false).field(s.reason);
    written = 6;
    pad(csvColumns);
  }
  const FixResult& r = run.result;
  csv.row().field("fix").field("").field("").field(almanac::formatUtcInFull(run.request.atSec));
  written = 4;
  pad(26);
  const bool located = tabrelix::fix::hasPosition(r.outcome);
  if (located) {
    csv.field(r.position.latDeg).field(r.position.lonDeg);
  } else {
    csv.field("").field("");
  }
  if (r.outcome == FixOutcome::fix) {
    csv.field(r.ellipse.semiMajorNm).field(r.ellipse.semiMinorNm).field(r.ellipse.majorAxisDeg);
  } else {
    csv.field("").field("").field("");
  }
  if (located) {
    csv.field(tabrelix::fix::distanceNm(r.drToFix)).field(tabrelix::fix::bearingDeg(r.drToFix));
  } else {
    csv.field("").field("");
  }
  csv.field(r.widestCutDeg).field(r.poorGeometry).field(outcomeName(r.outcome));
  written = 36;
  pad(csvColumns);
  return csv.text();
}

namespace {

// A position as {"latDeg": .., "lonDeg": ..}.
void positionJson(JsonWriter& j, const GeoPoint& p) {
  j.beginObject().key("latDeg").value(p.latDeg).key("lonDeg").value(p.lonDeg).endObject();
}

}  // namespace

std::string fixJson(const FixRun& run) {
  JsonWriter j;
  const auto& log = run.log;
  const FixResult& r = run.result;
  j.beginObject().key("log").value(run.logName);
  j.key("dr")
      .beginObject()
      .key("latDeg")
      .value(log.drLatDeg)
      .key("lonDeg")
      .value(log.drLonDeg)
      .key("timeUtc")
      .value(almanac::formatUtcInFull(log.drTimeSec))
      .key("courseDeg")
      .value(log.courseDeg)
      .key("speedKn")
      .value(log.speedKn)
      .key("changes")
      .beginArray();
  for (const auto& c : log.changes)
    j.beginObject()
        .key("fromUtc")
        .value(almanac::formatUtcInFull(c.startSec))
        .key("courseDeg")
        .value(c.courseDeg)
        .key("speedKn")
        .value(c.speedKn)
        .endObject();
  j.endArray().endObject();
  j.key("interpolation").value(run.request.interpolation);
  j.key("sights").beginArray();
  for (std::size_t i = 0; i < run.sights.used.size(); ++i) {
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    const auto& c = s.corrections;
    j.beginObject()
        .key("line")
        .value(s.logged.line)
        .key("body")
        .value(s.figures.name)
        .key("timeUtc")
        .value(almanac::formatUtcInFull(s.logged.timeSec))
        .key("used")
        .value(!leftOut(run, i));
    if (leftOut(run, i)) j.key("reason").value("implausible intercept");
    j.key("limb")
        .value(limbName(s.logged.limb))
        .key("hsDeg")
        .value(s.logged.hsDeg)
        .key("indexCorrectionMin")
        .value(c.indexCorrectionMin)
        .key("dipMin")
        .value(c.dipMin)
        .key("apparentAltitudeDeg")
        .value(c.apparentAltitudeDeg)
        .key("refractionMin")
        .value(c.refractionMin)
        .key("semiDiameterMin")
        .value(c.semiDiameterMin)
        .key("parallaxMin")
        .value(c.parallaxMin)
        .key("hoDeg")
        .value(c.hoDeg)
        .key("ghaDeg")
        .value(s.figures.ghaDeg)
        .key("decDeg")
        .value(s.figures.decDeg);
    if (i < r.lines.size()) {
      const LineOfPosition& lop = r.lines[i];
      j.key("dr");
      positionJson(j, lop.dr);
      j.key("ap");
      positionJson(j, lop.ap);
      j.key("apAtFixTime");
      positionJson(j, lop.apAtFixTime);
      j.key("hcDeg")
          .value(lop.hcDeg)
          .key("znDeg")
          .value(lop.znDeg)
          .key("interceptNm")
          .value(lop.interceptNm)
          .key("toward")
          .value(lop.reduction.intercept.toward)
          .key("residualNm")
          .value(lop.residualNm)
          .key("blunder")
          .value(lop.blunder)
          .key("drInterceptNm")
          .value(lop.drInterceptNm)
          .key("implausible")
          .value(lop.implausible)
          .key("leftOut")
          .value(lop.leftOut)
          .key("workedAs")
          .value(lop.circle ? "circle of position" : "tables")
          .key("sigmaNm")
          .value(lop.sigmaNm * r.sigmaScale)
          .key("methodErrorNm")
          .value(lop.methodError.totalNm());
    }
    j.endObject();
  }
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused)
    j.beginObject()
        .key("line")
        .value(s.line)
        .key("body")
        .value(s.body)
        .key("used")
        .value(false)
        .key("reason")
        .value(s.reason)
        .endObject();
  j.endArray();
  j.key("fix")
      .beginObject()
      .key("outcome")
      .value(outcomeName(r.outcome))
      .key("timeUtc")
      .value(almanac::formatUtcInFull(run.request.atSec));
  j.key("drAtFixTime");
  positionJson(j, r.drAtFixTime);
  if (tabrelix::fix::hasPosition(r.outcome)) {
    j.key(r.outcome == FixOutcome::fix ? "position" : "nearestPointToDr");
    positionJson(j, r.position);
    j.key("drToFixNm")
        .value(tabrelix::fix::distanceNm(r.drToFix))
        .key("drToFixBearingDeg")
        .value(tabrelix::fix::bearingDeg(r.drToFix));
  }
  if (r.outcome == FixOutcome::fix) {
    j.key("ellipse95")
        .beginObject()
        .key("semiMajorNm")
        .value(r.ellipse.semiMajorNm)
        .key("semiMinorNm")
        .value(r.ellipse.semiMinorNm)
        .key("majorAxisDeg")
        .value(r.ellipse.majorAxisDeg)
        .endObject();
    j.key("lineSigmaNm").value(r.sigmaNm).key("poorGeometry").value(r.poorGeometry);
  }
  j.key("widestCutDeg").value(r.widestCutDeg).key("iterations").value(r.iterations);
  j.endObject().endObject();
  return j.text();
}

}  // namespace tabrelix::cli::fix
