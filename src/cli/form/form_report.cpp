/*
 * Turns one worked sight into the command's output, as a readable report, CSV or JSON. The figures
 * come ready from the request and the worked sight; what is done here is mostly a change of unit,
 * sign or range. formReport chooses the path: the text report is appended piece by piece in
 * reading order, while CSV and JSON are both written from one record, so their fields cannot drift
 * apart. Two cases change the ending: a latitude found by the Polaris rule, and a line worked as a
 * circle of position. Neither carries the tables' own error.
 */
#include "cli/form/form_report.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "cli/corrections_table.h"
#include "cli/output_record.h"
#include "cli/position_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "cli/ship_options.h"
#include "core/angle_text.h"
#include "sight/work_form.h"

namespace tabrelix::cli::form {

namespace {

using tabrelix::ship::Horizon;

// The horizon in the words --horizon takes and the records write.
const char* horizonWord(Horizon horizon) {
  // Any value other than the two named falls through to the sea horizon, so a new kind of horizon
  // needs its own branch here and in sextantLine.
  return horizon == Horizon::artificial     ? "artificial"
         : horizon == Horizon::shortHorizon ? "short"
                                            : "sea";
}

// The sextant and the air as the form was worked with them, in one line.
std::string sextantLine(const tabrelix::fix::PreparedSight& s) {
  const tabrelix::ship::SextantSetting& x = s.logged.sextant;
  // A body without limbs starts the line with its horizon instead, so either wording can come
  // first; both are built in lower case and the first letter is raised at the end.
  std::string line = s.figures.hasLimbs ? std::string(limbName(x.limb)) + " limb, " : "";
  line += x.horizon == Horizon::artificial ? "artificial horizon (no dip)"
          : x.horizon == Horizon::shortHorizon
              ? "short horizon " + fixed(x.shortHorizonNm, 2) + " NM off, eye " +
                    fixed(x.heightOfEyeM, 1) + " m"
              : "sea horizon, eye " + fixed(x.heightOfEyeM, 1) + " m";
  // The sign is given in words, so the number is printed without it: -1.5 becomes "IE 1.5' off the
  // arc", and exactly zero gets neither wording.
  line += ", IE " + fixed(std::fabs(x.indexErrorMin), 1) + "'" +
          (x.indexErrorMin > 0   ? " on the arc"
           : x.indexErrorMin < 0 ? " off the arc"
                                 : "") +
          ", " + fixed(x.temperatureC, 0) + " °C " + fixed(x.pressureHpa, 0) + " hPa";
  // This arithmetic holds only for a lower-case ASCII letter. The horizon wordings all begin with
  // one, and the limb's name has to as well.
  line[0] = static_cast<char>(line[0] - 'a' + 'A');
  return line;
}

// The apparent altitude and how it was had: (Hs + IC) halved with an
// artificial horizon, Hs + IC + dip otherwise.
std::string apparentAltitudeLine(const tabrelix::ship::CorrectionValues& c) {
  // The wording follows the flag stored with the corrections, not the horizon setting, so it
  // describes the sum that was really made.
  return "Ha " + degreesMinutes(c.apparentAltitudeDeg) +
         (c.halved ? " = (Hs + IC) / 2, the artificial horizon's angle halved"
                   : " = Hs + IC + dip");
}

std::string textReport(const FormRequest& request, const WorkedSight& w) {
  const tabrelix::fix::PreparedSight& s = w.sight;
  const std::string when = tabrelix::almanac::formatUtcText(s.logged.timeSec);
  std::string out = s.figures.name + " at " + when;
  // Only the clock time is wanted here, since the UTC text before it already gives the day. Taking
  // eight characters from index 11 relies on the fixed width of the record's zone time; substr
  // throws if the text is shorter than 11.
  if (request.zoneHours)
    out += " (ZT " + recordZoneTime(s.logged.timeSec, *request.zoneHours).substr(11, 8) + ", ZD " +
           tabrelix::almanac::zoneDescriptionText(*request.zoneHours) + ")";
  out += " from the DR " + latitudeText(request.dr.latDeg) + " " +
         longitudeText(request.dr.lonDeg) + "\n";
  // Semidiameter and parallax are held in degrees and shown in minutes, so 0.27° prints as 16.2'.
  // Each appears only when the body's figures say it has one; otherwise the stored number is not
  // to be read as a real value.
  out += "GHA " + hourAngleText(s.figures.ghaDeg) + ", Dec " + declinationText(s.figures.decDeg);
  if (s.figures.hasLimbs) out += ", SD " + fixed(s.figures.semiDiameterDeg * 60.0, 1) + "'";
  if (s.figures.hasParallax)
    out += ", HP " + fixed(s.figures.horizontalParallaxDeg * 60.0, 1) + "'";
  out += " (the built-in almanac)\n";
  out += wrapped(sextantLine(s), 80, 2) + "\n";
  out += "Corrections, minutes of arc\n";
  const tabrelix::ship::SextantSetting& x = s.logged.sextant;
  // The heading and the row must be built from the same columns, or they would not line up. The
  // horizon goes in because the layout is chosen for it.
  const CorrectionsColumns columns =
      correctionsColumns(8, tabrelix::ship::HorizonSetting{x.horizon, x.shortHorizonNm});
  out += correctionsHeading(columns);
  // The view points into `when`, which lives to the end of this function; the columns' own width
  // decides how much of the clock time is shown.
  appendCorrectionsRow(out, s.figures.name, std::string_view(when).substr(11, columns.timeWidth),
                       columns, s.logged.hsDeg, s.corrections);
  out += apparentAltitudeLine(s.corrections) + "\n\n";
  out += "Work form: " + s.figures.name + " at " + when + "\n";
  out += sight::workFormText(w.form.inputs, w.form.reduction);
  // The early return matters: the remarks after it judge the line, by its error or by its
  // intercept from the DR, and for a sight worked by the rule they would speak of a line that the
  // form does not show.
  if (w.ruleLatitudeDeg) {
    out += "\n" +
           wrapped(
               "Note: 'tabrelix fix' works a sight of Polaris by the Polaris rule "
               "for the latitude, Lat = Ho - 1° + a0 + a1 + a2 (here " +
                   latitudeText(*w.ruleLatitudeDeg) + "), not as the tables' line of this form.",
               80, 2);
    return out;
  }
  if (!w.line.circle) {
    // What the tables' line is worth: a figure steered by carries its error.
    const tabrelix::fix::LineError& e = w.line.methodError;
    // The total is printed with its three parts so that the reader can see which one dominates. A
    // total exactly at weakLineNm already counts as weak.
    out += "\n" + wrapped("The tables' own error in this line: " + fixed(e.totalNm(), 1) +
                              " NM (Hc " + fixed(e.hcNm, 1) + ", Zn " + fixed(e.azimuthNm, 1) +
                              ", the straight line off its circle " + fixed(e.departureNm, 1) +
                              " NM at its point nearest the DR)" +
                              (e.totalNm() >= tabrelix::fix::weakLineNm
                                   ? ": a weak line, worth less than the sextant's 1 NM."
                                   : "."),
                          80, 2);
  }
  // The zenith distance is 90° less Ho, so an Ho of 87°30' is reported as 2°30' from the zenith.
  // As the warning hangs on the else, a circle gets this note alone, even when its intercept is
  // marked implausible.
  if (w.line.circle)
    out +=
        "\n" + wrapped("Note: " + degreesMinutes(90.0 - s.corrections.hoDeg) +
                           " from the zenith, 'tabrelix fix' works this sight as its circle of "
                           "position by spherical trigonometry, not by the tables: within " +
                           fixed(tabrelix::fix::circleZenithDistanceDeg, 0) +
                           "° of the zenith the tables' straight line from an AP up to 40 NM away "
                           "is not that circle.",
                       80, 2);
  else if (w.line.implausible)
    out += "\n" + wrapped("Warning: the intercept from the DR is " +
                              fixed(std::fabs(w.line.drInterceptNm), 0) + " NM; more than " +
                              fixed(tabrelix::fix::implausibleInterceptNm, 0) +
                              " NM is implausible: is the time local rather than UTC, is the DR "
                              "the ship's, or is it another body?",
                          80, 2);
  return out;
}

// A figure named N or S as a signed one, N positive.
double named(double value, char name) {
  // Only 'S' turns the sign: 12.5 named S becomes -12.5, and any other letter leaves the value as
  // it is.
  return name == 'S' ? -value : value;
}

// Fields that do not apply to the sight are added as empty optionals, not skipped, so each record
// has the same names in the same order whatever the body or horizon. Someone reading the CSV by
// column depends on that.
OutputRecord formRecord(const FormRequest& request, const WorkedSight& w) {
  const tabrelix::fix::PreparedSight& s = w.sight;
  const tabrelix::ship::CorrectionValues& c = s.corrections;
  const tabrelix::ship::SextantSetting& x = s.logged.sextant;
  // The reduction comes from the form, not from `w.line`, so the intercept recorded is the one the
  // tables give from the AP, while the text report's warning quotes the intercept from the DR.
  const sight::ReductionValues& r = w.form.reduction.reduction;
  // LHA is counted westward through 360°, and the record also gives it as a meridian angle,
  // negative to the east: 300 becomes -60, while 180 itself stays positive.
  const double lha = r.position.lha;
  OutputRecord record;
  // Adding 0.0 to a correction turns a negative zero into a plain one, so that no "-0" is written.
  // The intercept is turned from degrees to NM by the factor 60 and its sign is reversed. The
  // method error is left empty for a circle and for the Polaris rule, but `implausible` only for
  // the latter, because a circle can still lie too far from the DR.
  record.add("body", s.figures.name)
      .add("timeUtc", recordUtc(s.logged.timeSec))
      .add("timeZt", request.zoneHours
                         ? std::optional(recordZoneTime(s.logged.timeSec, *request.zoneHours))
                         : std::nullopt)
      .group("dr", positionRecord(request.dr))
      .add("ghaDeg", s.figures.ghaDeg)
      .add("decDeg", s.figures.decDeg)
      .add("semiDiameterArcmin",
           s.figures.hasLimbs ? std::optional(s.figures.semiDiameterDeg * 60.0) : std::nullopt)
      .add("horizontalParallaxArcmin", s.figures.hasParallax
                                           ? std::optional(s.figures.horizontalParallaxDeg * 60.0)
                                           : std::nullopt)
      .add("limb", limbName(x.limb))
      .add("horizon", horizonWord(x.horizon))
      .add("shortHorizonNm",
           x.horizon == Horizon::shortHorizon ? std::optional(x.shortHorizonNm) : std::nullopt)
      .add("heightOfEyeM", x.heightOfEyeM)
      .add("indexErrorArcmin", x.indexErrorMin)
      .add("temperatureC", x.temperatureC)
      .add("pressureHpa", x.pressureHpa)
      .add("hsDeg", s.logged.hsDeg)
      .add("indexCorrectionArcmin", c.indexCorrectionMin + 0.0)
      .add("dipArcmin", c.dipMin + 0.0)
      .add("halved", c.halved)
      .add("apparentAltitudeDeg", c.apparentAltitudeDeg)
      .add("refractionArcmin", c.refractionMin + 0.0)
      .add("semiDiameterCorrectionArcmin", c.semiDiameterMin + 0.0)
      .add("parallaxArcmin", c.parallaxMin + 0.0)
      .add("hoDeg", c.hoDeg)
      .group("ap", positionRecord(tabrelix::ship::GeoPoint{r.position.apLat, r.position.apLon}))
      .add("lhaDeg", lha)
      .add("meridianAngleDeg", lha > 180.0 ? lha - 360.0 : lha)
      .add("bDeg", named(r.tableI.bAngle, r.tableI.bName))
      .add("aLog", r.tableI.logA)
      .add("cLog", r.tableI.logC)
      .add("zPrimeDeg", named(r.tableI.zPrime, r.tableI.bName))
      .add("dPlusBAngleDeg", named(r.entry.dPlusB, r.entry.dPlusBName))
      .add("bLog", r.altitude.logB)
      .add("aPlusB", r.tableI.logA + r.altitude.logB)
      .add("hcDeg", r.altitude.hc)
      .add("dLog", r.azimuth.logD)
      .add("cPlusD", r.azimuth.cPlusD)
      .add("zDoublePrimeDeg", named(r.azimuth.zSecond, r.azimuth.zSecondName))
      .add("znDeg", r.azimuth.zn)
      .add("interceptNm", -w.form.reduction.intercept.intercept * 60.0)
      .add("toward", w.form.reduction.intercept.toward)
      .add("methodErrorNm", w.line.circle || w.ruleLatitudeDeg
                                ? std::nullopt
                                : std::optional(w.line.methodError.totalNm()))
      .add("implausible", w.ruleLatitudeDeg ? std::nullopt : std::optional(w.line.implausible))
      .add("ruleLatDeg", w.ruleLatitudeDeg);
  return record;
}

}  // namespace

// Text returns before the record is built. After the CSV test, any remaining format is written as
// JSON, so a new format must be given its branch above that.
std::string formReport(const FormRequest& request, const WorkedSight& worked) {
  if (request.format == OutputFormat::text) return textReport(request, worked);
  const OutputRecord record = formRecord(request, worked);
  if (request.format == OutputFormat::csv) {
    CsvTable table(CsvTable::Rows::ofOneKind, {record});
    table.row(record);
    return table.text();
  }
  JsonWriter json;
  writeJsonObject(json, record);
  return json.text();
}

}  // namespace tabrelix::cli::form
