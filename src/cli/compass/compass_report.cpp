/*
 * Words the results of a compass check as text, CSV or JSON. Each report first works out what its
 * formats share, then branches on the request's format: text is built up line by line, while CSV
 * and JSON both come from the same OutputRecords, so their fields agree. A swing has three kinds
 * of record (bearings, coefficients, heads of the card) and goes on without the last two when no
 * card could be fitted. Bearings that prove little are marked in each format by the one test,
 * bearingDoubtAt. amplitudeBearingFault is to be asked before amplitudeReport, which passes over a
 * bearing whose moment is missing.
 */
#include "cli/compass/compass_report.h"

#include <cmath>

#include "cli/crossing_state.h"
#include "cli/output_record.h"
#include "cli/position_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"

namespace tabrelix::cli::compass {

namespace {

namespace engine = tabrelix::almanac;

// A bearing to a tenth of a degree, three figures before the point: "052.3°".
std::string bearing1(double deg) {
  // Rounding comes after normalizing and can reach 360 again: 359.97 becomes 3599.7 tenths, rounds
  // to 3600 and gives 360.0, which the next line turns to 0, shown as "000.0°".
  double d = std::round(normalizedDeg(deg) * 10.0) / 10.0;
  if (d >= 360.0) d -= 360.0;
  // Padded before the degree sign is added, because that sign takes more than one byte in UTF-8
  // and would spoil the count: "52.3" has four characters and gets one zero.
  std::string s = fixed(d, 1);
  while (s.size() < 5) s = "0" + s;
  return s + "°";
}

// Adds the rule of thumb to an error, with east positive. The test rounds to tenths as eastWest
// does, so an error shown as "0.0°" gets no rule: -0.04 gives -0.4 tenths, which rounds to zero,
// while 1.2 gives "1.2° E (compass least, error east)".
std::string withCompassRule(double errorDeg) {
  if (std::round(errorDeg * 10.0) == 0) return eastWest(errorDeg);
  return eastWest(errorDeg) +
         (errorDeg > 0 ? " (compass least, error east)" : " (compass best, error west)");
}

std::string table(const std::string& text) {
  return text;
}

// Shared by the single observation and the swing, so that both give error, variation and deviation
// under the same names and in the same order. An empty optional still adds its field.
void addError(OutputRecord& r, const daysights::CompassError& e,
              const std::optional<double>& variation) {
  r.add("errorDeg", e.errorDeg).add("variationDeg", variation).add("deviationDeg", e.deviationDeg);
}

// Writes a report that is one record. For CSV the record serves twice, first to set up the table's
// columns and then as its only row. Any format but CSV comes out as JSON, so callers must deal
// with text before they come here.
std::string written(const OutputRecord& record, OutputFormat format) {
  if (format == OutputFormat::csv) {
    CsvTable t(CsvTable::Rows::ofOneKind, {record});
    t.row(record);
    return t.text();
  }
  JsonWriter json;
  writeJsonObject(json, record);
  return json.text();
}

// A moment of the amplitude, whether it comes that day (`state`), and its
// figures, empty when it does not.
OutputRecord momentRecord(const std::optional<daysights::AmplitudeMoment>& m,
                          tabrelix::ship::SunCrossing::Kind kind) {
  // The argument is worked out before the call, so each use below needs its own test of `m` before
  // reading through it. The 0 passed for a missing moment never reaches the record, as it is
  // replaced by an empty value.
  const auto ifAt = [&](double v) { return m ? std::optional<double>(v) : std::nullopt; };
  OutputRecord r;
  // The same fields are added whether or not the moment comes, so a reader finds the same shape on
  // every day; `state` tells why the others are empty.
  r.add("state", std::string(crossingStateWord(kind)))
      .add("timeUtc", m ? std::optional<std::string>(recordUtc(m->moment.atSec)) : std::nullopt)
      .group("dr", positionRecord(m ? &m->moment.position : nullptr), m.has_value())
      .add("hcDeg", ifAt(m ? m->altitudeDeg : 0))
      .add("znDeg", ifAt(m ? m->azimuthDeg : 0))
      .add("amplitudeDeg", ifAt(m ? m->amplitudeDeg : 0));
  return r;
}

// Why a moment of the amplitude does not come that day.
std::string noMomentText(tabrelix::ship::SunCrossing::Kind kind, bool rising,
                         const std::string& where) {
  using Kind = tabrelix::ship::SunCrossing::Kind;
  // The two kinds that last all day have wording of their own. The others share the plain sentence
  // below, which needs `rising` to choose its verb; `where` must read well after "above" and
  // "below".
  switch (kind) {
    case Kind::alwaysBelow:
      return "the Sun's centre stays below " + where + " all day";
    case Kind::alwaysAbove:
      return "the Sun's centre stays above " + where + " all day";
    case Kind::notThatDay:
    case Kind::at:
      break;
  }
  return std::string("the Sun's centre does not ") + (rising ? "rise above " : "set below ") +
         where + " that day";
}

// The letter in front comes from the event and the one behind from the sign, so the figure is
// shown without its sign: -12.3 at a setting gives "W 12.3° S". Zero counts as north.
std::string amplitudeText(double amplitudeDeg, daysights::HorizonEvent event) {
  return std::string(event == daysights::HorizonEvent::rising ? "E " : "W ") +
         fixed(std::fabs(amplitudeDeg), 1) + "° " + (amplitudeDeg >= 0 ? "N" : "S");
}

// The word of a bearing's doubt in CSV and JSON.
std::string doubtWord(daysights::BearingDoubt doubt) {
  switch (doubt) {
    case daysights::BearingDoubt::belowHorizon:
      return "belowHorizon";
    case daysights::BearingDoubt::nearZenith:
      return "nearZenith";
    case daysights::BearingDoubt::none:
      break;
  }
  return "none";
}

// The observation record of a swing, the card's figures at its heading beside it.
OutputRecord swingRecord(const daysights::SwingObservation& o,
                         const daysights::FittedObservation* fitted) {
  // With no `fitted` the last card figures are empty but their fields remain. swingReport relies
  // on this both for a swing without a card and for the sample record that sets up the CSV
  // columns.
  OutputRecord r;
  r.add("line", o.logged.line)
      .add("body", o.logged.body)
      .add("timeUtc", recordUtc(o.logged.timeSec))
      .add("headDeg", o.logged.headingDeg)
      .add("compassDeg", o.logged.compassBearingDeg)
      .add("znDeg", o.trueAzimuthDeg)
      .add("hcDeg", o.altitudeDeg);
  addError(r, o.error, o.logged.variationDeg);
  r.add("fittedDeviationDeg", fitted ? std::optional<double>(fitted->fittedDeg) : std::nullopt)
      .add("residualDeg", fitted ? std::optional<double>(fitted->residualDeg) : std::nullopt)
      .add("outlier", fitted ? std::optional<bool>(fitted->outlier) : std::nullopt)
      .add("leftOut", fitted ? std::optional<bool>(fitted->leftOut) : std::nullopt)
      .add("bearingDoubt", doubtWord(daysights::bearingDoubtAt(o.altitudeDeg)));
  return r;
}

// The name is turned into a text of one letter. swingReport also calls this with zeros, just to
// show the CSV table which columns a coefficient has.
OutputRecord coefficientRecord(char name, double value, double standardError) {
  OutputRecord r;
  r.add("coefficient", std::string(1, name))
      .add("valueDeg", value)
      .add("standardErrorDeg", standardError);
  return r;
}

// A head of the card: its deviation and that deviation's standard error,
// both empty on a head the swing left out.
OutputRecord cardRecord(const daysights::DeviationCard* card, double head) {
  // A missing card counts as not swung on any head, so a null pointer gives a record with the
  // head, `swung` false and the figures empty.
  const bool swung = card && card->swungAt(head);
  // The card is asked for its figures even on a head not swung, since arguments are worked out
  // first; this is what drops them, so that a guess is not given as a value.
  const auto ifSwung = [&](double v) { return swung ? std::optional<double>(v) : std::nullopt; };
  OutputRecord r;
  r.add("headDeg", head)
      .add("deviationDeg", ifSwung(card ? card->deviationAt(head) : 0.0))
      .add("standardErrorDeg", ifSwung(card ? card->standardErrorAt(head) : 0.0))
      .add("swung", swung);
  return r;
}

// A head as the card names it: "050°".
std::string headText(double deg) {
  // Cuts the tenths off after bearing1 has rounded to them: 49.97 becomes "050.0°" and then
  // "050°", but 52.6 stays "052°". The cut counts bytes, which is right because the first three
  // are plain digits.
  return bearing1(deg).substr(0, 3) + "°";
}

// The warning of a card fitted on heads that leave a stretch of the compass
// unswung, or empty.
std::string unswungWarning(const daysights::DeviationCard& card) {
  if (card.unswung.empty()) return {};
  std::string arcs;
  for (std::size_t i = 0; i < card.unswung.size(); ++i) {
    const auto& a = card.unswung[i];
    // The joining word depends on the place in the list: nothing before the first stretch, "and"
    // before the last, a comma between. Three stretches read "from ..., from ... and from ...".
    arcs += std::string(i == 0                         ? ""
                        : i + 1 == card.unswung.size() ? " and "
                                                       : ", ") +
            "from " + headText(a.fromDeg) + " round to " + headText(a.toDeg);
  }
  // Ends without a full stop and begins without "Warning:", because the text report adds both
  // around it while JSON gives the sentence as it is.
  return "no bearing was taken on the heads " + arcs + " (more than " +
         fixed(daysights::widestSwungGapDeg, 0) +
         "° apart): the card is a guess there and is not given; swing her through every "
         "quadrant for a whole card";
}

// The lines of the bearings left out of the card, "22" or "12, 20 and 25".
std::string leftOutLines(const daysights::CompassSwing& swing) {
  std::vector<int> lines;
  // Needs a fitted card, which is read here without a test, and needs the card's observations to
  // stand in the same order as the swing's, since one index serves both.
  for (std::size_t i = 0; i < swing.observations.size(); ++i)
    if (swing.card->observations[i].leftOut) lines.push_back(swing.observations[i].logged.line);
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i)
    s += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
  return s;
}

// The letter at each place names the coefficient and the standard error at the same place in the
// card's arrays. The loops that use it run to five, so the three must keep one order and length.
constexpr const char* coefficientNames = "ABCDE";

// The warning of a bearing of `body` at `altitudeDeg` that checks nothing,
// or empty.
std::string doubtText(const std::string& body, double altitudeDeg) {
  // The altitude is negated for a body below the horizon, so that the depth reads as a positive
  // angle. Near the zenith the distance is what is left to 90: an altitude of 88 stands 2 degrees
  // from it.
  switch (daysights::bearingDoubtAt(altitudeDeg)) {
    case daysights::BearingDoubt::belowHorizon:
      return "Warning: the " + body + " stands " + degreesMinutes(-altitudeDeg) +
             " below the horizon then, from the DR: no bearing of it can have been taken. Is "
             "the time local rather than UTC?";
    case daysights::BearingDoubt::nearZenith:
      return "Warning: the " + body + " stands at " + degreesMinutes(altitudeDeg) + ", " +
             degreesMinutes(90.0 - altitudeDeg) + " from the zenith: its bearing turns " +
             fixed(daysights::bearingTurnPerMileDeg(altitudeDeg), 1) +
             "° for each mile the DR is out, and checks nothing of the compass.";
    case daysights::BearingDoubt::none:
      break;
  }
  return {};
}

// The warning of the bearings of a swing that check nothing, by their lines.
std::string swingDoubtText(const daysights::CompassSwing& swing) {
  std::string below, zenith;
  for (const auto& o : swing.observations) {
    const auto doubt = daysights::bearingDoubtAt(o.altitudeDeg);
    // Also bound to `zenith` when there is no doubt at all, so the test on the next line is what
    // keeps good bearings out of the list.
    std::string& lines = doubt == daysights::BearingDoubt::belowHorizon ? below : zenith;
    if (doubt != daysights::BearingDoubt::none)
      lines += (lines.empty() ? "" : ", ") + std::to_string(o.logged.line);
  }
  std::string s;
  if (!below.empty())
    s += wrapped("Warning: the body stands below the horizon at the time of line" +
                     std::string(below.find(',') == std::string::npos ? " " : "s ") + below +
                     ", from the DR: no bearing of it can have been taken. Is the time local "
                     "rather than UTC?",
                 80, 2);
  if (!zenith.empty())
    s += wrapped("Warning: the body stands within " +
                     fixed(90.0 - daysights::nearZenithAltitudeDeg, 0) +
                     "° of the zenith at the time of line" +
                     std::string(zenith.find(',') == std::string::npos ? " " : "s ") + zenith +
                     ": its bearing turns with every mile the DR is out and checks little of "
                     "the compass.",
                 80, 2);
  return s;
}

// A note under the card's coefficients, indented and wrapped to 80 columns.
std::string cardNote(const std::string& text) {
  // The two spaces are put before the first line only and are not counted by the wrapping, hence
  // 78 and not 80.
  return "  " + wrapped(text, 78, 4);
}

// The text of a swing: a table of bearings, then the card with its notes, then its values on 24
// heads. The table and the doubts come before the test for a card, so they are shown even when
// none could be fitted, and the reason for that ends the report.
std::string swingText(const CompassRequest& request, const daysights::CompassSwing& swing) {
  const auto* card = swing.card ? &*swing.card : nullptr;
  std::string s = "Compass swing of " + request.logPath + ": " +
                  std::to_string(swing.observations.size()) + " bearings";
  if (!swing.observations.empty()) {
    const std::string first = engine::formatUtcText(swing.observations.front().logged.timeSec);
    s += "\nfrom " + first;
  }
  // The spacing of these titles goes with the widths in the loop below; a change to one needs the
  // same change in the other.
  s += "\n\nLine  Time      Body        Head    Compass  True     Error    Dev.     Resid.\n";
  for (std::size_t i = 0; i < swing.observations.size(); ++i) {
    const auto& o = swing.observations[i];
    // Takes the time of day out of the full text: ten characters of date and one separator come
    // before it, and "hh:mm:ss" is eight long.
    const std::string time = engine::formatUtcText(o.logged.timeSec).substr(11, 8);
    std::string row = padLeft(std::to_string(o.logged.line), 4) + "  " + time + "  ";
    // Cutting the name to ten leaves at least two spaces of the twelve. Without the cut a name
    // longer than twelve would make the unsigned subtraction below wrap round to a huge count.
    const std::string body = o.logged.body.substr(0, 10);
    row += body + std::string(12 - body.size(), ' ');
    row += bearing1(o.logged.headingDeg) + "  " + bearing1(o.logged.compassBearingDeg) + "   " +
           bearing1(o.trueAzimuthDeg) + "  " + padLeft(eastWest(o.error.errorDeg), 7) + "  " +
           padLeft(o.error.deviationDeg ? eastWest(*o.error.deviationDeg) : "-", 7);
    if (card) {
      // One index serves the swing and the card, so their observations must be in step. A bearing
      // left out shows "x" even if it is also an outlier, because that is tested first.
      const auto& f = card->observations[i];
      row += "  " + padLeft(fixed(f.residualDeg, 1, true), 5) +
             (f.leftOut   ? " x"
              : f.outlier ? " *"
                          : "");
    }
    s += row + "\n";
  }
  if (const std::string doubt = swingDoubtText(swing); !doubt.empty()) s += "\n" + doubt;
  if (!card) return s + "\n" + swing.card.reason() + "\n";
  const int leftOut = card->leftOutCount();
  // From here on a card exists, so the code below reads it without a test.
  s += "\nDeviation card: A + B sin h + C cos h + D sin 2h + E cos 2h, h the compass head\n";
  if (leftOut > 0)
    s += "fitted to " + std::to_string(swing.observations.size() - std::size_t(leftOut)) +
         " of the " + std::to_string(swing.observations.size()) + " bearings\n";
  for (int i = 0; i < 5; ++i)
    s += std::string("  ") + coefficientNames[i] + " " +
         padLeft(fixed(card->coefficientsDeg[i], 2, true), 6) + "° ± " +
         fixed(card->standardErrorsDeg[i], 2) + "°\n";
  s += "  one bearing's standard error " + fixed(card->residualStandardErrorDeg, 2) + "°\n";
  // How far a bearing must stand off to stand out, and why that far.
  const std::string limit = fixed(card->standOutLimitSe, 1) +
                            " standard errors of the others (more than chance gives among " +
                            std::to_string(swing.observations.size()) + " bearings)";
  if (leftOut > 0)
    s += cardNote("x " + std::string(leftOut > 1 ? "these " : "this ") +
                  (leftOut > 1 ? std::to_string(leftOut) + " bearings (lines "
                               : std::string("bearing (line ")) +
                  leftOutLines(swing) + ") stand" + (leftOut > 1 ? "" : "s") +
                  " out from the card by more than " + limit + " and " +
                  (leftOut > 1 ? "are" : "is") + " left out of it: take " +
                  (leftOut > 1 ? "them" : "it") + " again (--keep-all keeps " +
                  (leftOut > 1 ? "them" : "it") + ")");
  // Counts the bearings marked "*": those that stand out but stay in the fit. A bearing left out
  // was told of above and must not be counted twice. Without --keep-all, the note gives the small
  // number of bearings as the reason for keeping them.
  int kept = 0;
  for (const auto& f : card->observations) kept += f.outlier && !f.leftOut;
  if (kept > 0)
    s += cardNote("* " + std::string(kept > 1 ? "these stand" : "this stands") +
                  " out by more than " + limit + ": take " + (kept > 1 ? "them" : "it") +
                  " again (" +
                  (request.keepAll ? "kept in the card by --keep-all"
                                   : "kept: too few bearings would be left without") +
                  ")");
  if (const std::string warning = unswungWarning(*card); !warning.empty())
    s += cardNote("Warning: " + warning + ".");
  // Five coefficients use up five bearings: 7 fitted leave 7 - 5 = 2 degrees of freedom, and 6
  // leave 1, the one case written in the singular. The count is unsigned, so the subtraction needs
  // a card that rests on at least five bearings.
  const std::size_t fitted = swing.observations.size() - std::size_t(leftOut);
  if (fitted < 10)
    s += cardNote("Only " + std::to_string(fitted) +
                  " bearings for five coefficients: their standard errors rest on " +
                  std::to_string(fitted - 5) + " degree" + (fitted == 6 ? "" : "s") +
                  " of freedom and are rough; twelve or more bearings make a good card.");
  s += "\nCompass head  Deviation      Compass head  Deviation      Compass head  Deviation\n";
  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int col = 0; col < 3; ++col) {
      // Heads run down the columns, eight to each, in steps of 15 degrees: row 0 has 0, 120 and
      // 240, and row 7 has 105, 225 and 345.
      const double head = (col * 8 + row) * 15.0;
      // Both forms fill thirteen columns, 7 + 2 + 4 for the figures and as many for "not swung"
      // with its spaces, so that the next column stays in line.
      const std::string deviation = card->swungAt(head)
                                        ? padLeft(eastWest(card->deviationAt(head)), 7) + " ±" +
                                              padLeft(fixed(card->standardErrorAt(head), 1), 4)
                                        : std::string("  not swung  ");
      line += "    " + headText(head) + "    " + deviation + (col < 2 ? "   " : "");
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    s += line + "\n";
  }
  return s;
}

}  // namespace

// Words an angle with east positive. The rounding comes before the choice of letter, so a value
// that shows as zero has none: -0.04 gives "0.0°" and not "0.0° W", while -2.34 gives "2.3° W".
std::string eastWest(double deg) {
  const double tenths = std::round(std::fabs(deg) * 10.0);
  if (tenths == 0) return "0.0°";
  return fixed(tenths / 10.0, 1) + "° " + (deg > 0 ? "E" : "W");
}

// Sets the bearing against the exact azimuth, not the one by the tables, which is shown beside it
// for comparison. The bearing is read without a test, so the request must hold one. A heading
// always goes into the record, but the text shows it only beside a deviation, and so only when a
// variation was given.
std::string observationReport(const CompassRequest& request, const daysights::BodyAzimuth& a) {
  const auto e = daysights::compassError(a.azimuthDeg, *request.bearingDeg, request.variationDeg);
  if (request.format != OutputFormat::text) {
    OutputRecord r;
    r.add("body", std::string(engine::bodyName(request.body)))
        .add("timeUtc", recordUtc(a.atSec))
        .group("dr", positionRecord(a.dr))
        .add("ghaDeg", a.ghaDeg)
        .add("decDeg", a.decDeg)
        .add("hcDeg", a.altitudeDeg)
        .add("znDeg", a.azimuthDeg)
        .add("tableZnDeg", a.form.reduction.azimuth.zn)
        .group("ap",
               positionRecord({a.form.reduction.position.apLat, a.form.reduction.position.apLon}))
        .add("compassDeg", *request.bearingDeg)
        .add("headDeg", request.headingDeg);
    addError(r, e, request.variationDeg);
    r.add("bearingDoubt", doubtWord(daysights::bearingDoubtAt(a.altitudeDeg)));
    return written(r, request.format);
  }
  const auto& p = a.form.reduction.position;
  const auto& z = a.form.reduction.azimuth;
  std::string s = "Compass check: " + std::string(engine::bodyName(request.body)) + " at " +
                  engine::formatUtcText(a.atSec) + " from " + latitudeText(a.dr.latDeg) + " " +
                  longitudeText(a.dr.lonDeg) + "\n\n";
  s += "True azimuth     Zn " + bearing1(a.azimuthDeg) + " exact (altitude " +
       degreesMinutes(a.altitudeDeg) + ")\n";
  // Z named as the rules name it: N or S by the AP's latitude, the pole it
  // is measured from, and E or W by the meridian angle, so that it always
  // agrees with Zn (the form's own working names a Z of 0 on the meridian,
  // or one turned by a negative Hc, by its Z' and Z").
  s += "By the tables    Zn " + bearing1(z.zn) + " from the AP " + latitudeText(p.apLat, 0) + " " +
       longitudeText(p.apLon) + ", Z " + std::string(1, p.apLatName) + " " + fixed(z.zAngle, 1) +
       "° " + std::string(1, z.zSide) + "\n";
  s += "Compass bearing  " + bearing1(*request.bearingDeg) + "\n";
  s += "Compass error    " + withCompassRule(e.errorDeg) + "\n";
  // The deviation is read without a test below, which relies on compassError giving one whenever
  // it was given a variation.
  if (request.variationDeg) {
    s += "Variation        " + eastWest(*request.variationDeg) + "\n";
    s += "Deviation        " + eastWest(*e.deviationDeg) +
         (request.headingDeg ? " on the compass head " + bearing1(*request.headingDeg) : "") + "\n";
  }
  if (const std::string doubt =
          doubtText(std::string(engine::bodyName(request.body)), a.altitudeDeg);
      !doubt.empty())
    s += "\n" + wrapped(doubt, 80, 2);
  return table(s);
}

// Gives the reason why a bearing cannot be used, or nothing when no bearing was given or the
// chosen moment does come that day. workCompass turns the reason into a failure.
std::optional<std::string> amplitudeBearingFault(const CompassRequest& request,
                                                 const daysights::Amplitude& a) {
  if (!request.bearingDeg) return std::nullopt;
  const bool atVisible = request.moment == AmplitudeMomentChoice::visible;
  if (atVisible ? a.visible.has_value() : a.theoretical.has_value()) return std::nullopt;
  const bool rising = a.event == daysights::HorizonEvent::rising;
  std::string fault = std::string("no ") + (atVisible ? "visible" : "theoretical") + " " +
                      (rising ? "rising" : "setting") + " on " +
                      engine::formatUtc(request.date).substr(0, 10) +
                      " to set the bearing against: " +
                      noMomentText(atVisible ? a.visibleKind : a.theoreticalKind, rising,
                                   atVisible ? degreesMinutes(a.visibleAltitudeDeg)
                                             : std::string("the celestial horizon"));
  // With the chosen moment missing, a day on which the event still happens has the other one, so
  // the message names the option that would use it.
  if (a.happens())
    fault += std::string("; --moment ") + (atVisible ? "theoretical" : "visible") +
             " sets it against the " + (atVisible ? "theoretical" : "visible") + " one";
  return fault;
}

std::string amplitudeReport(const CompassRequest& request, const daysights::Amplitude& a) {
  const bool rising = a.event == daysights::HorizonEvent::rising;
  const bool atVisible = request.moment == AmplitudeMomentChoice::visible;
  const auto& chosen = atVisible ? a.visible : a.theoretical;
  // Stays empty without a bearing or without the chosen moment. The record then has empty error
  // and deviation fields, and the text ends before the compass lines.
  std::optional<daysights::CompassError> e;
  if (request.bearingDeg && chosen)
    e = daysights::compassError(chosen->azimuthDeg, *request.bearingDeg, request.variationDeg);
  if (request.format != OutputFormat::text) {
    OutputRecord r;
    r.add("event", rising ? "sunrise" : "sunset")
        .add("date", engine::formatUtc(request.date).substr(0, 10))
        .add("happens", a.happens())
        .add("decDeg", a.declinationDeg)
        .group("theoretical", momentRecord(a.theoretical, a.theoreticalKind))
        .group("visible", momentRecord(a.visible, a.visibleKind))
        .add("visibleHsDeg", a.visibleHsDeg)
        .add("heightOfEyeM", request.sextant.heightOfEyeM)
        .add("bearingMoment", atVisible ? "visible" : "theoretical")
        .add("compassDeg", request.bearingDeg)
        .add("errorDeg", e ? std::optional<double>(e->errorDeg) : std::nullopt)
        .add("variationDeg", request.variationDeg)
        .add("deviationDeg", e ? e->deviationDeg : std::nullopt);
    return written(r, request.format);
  }
  const auto& t = request.track;
  std::string s = std::string("Amplitude of the Sun ") + (rising ? "rising" : "setting") + ", " +
                  engine::formatUtc(request.date).substr(0, 10) + ", at the DR " +
                  latitudeText(t.dr.latDeg) + " " + longitudeText(t.dr.lonDeg) + "\nof " +
                  engine::formatUtcText(t.drTimeSec);
  // A ship lying still has no run to tell of, so her course is left out too.
  if (t.speedKn > 0)
    s += ", run " + bearingText(t.courseDeg) + " at " + fixed(t.speedKn, 1) + " kn";
  s += "\n\nDeclination  " + declinationText(a.declinationDeg) + "\n";
  // Each label passed as `what` is thirteen characters wide, the same as the indent of the lines
  // that follow, so the figures stand in one column. A missing moment gives its reason in place of
  // the figures.
  const auto moment = [&](const char* what, const std::optional<daysights::AmplitudeMoment>& m,
                          tabrelix::ship::SunCrossing::Kind kind, const std::string& where) {
    if (!m)
      return wrapped(std::string(what) + "none: " + noMomentText(kind, rising, where), 80, 13);
    return std::string(what) + engine::formatUtcText(m->moment.atSec) + "  Zn " +
           bearing1(m->azimuthDeg) + "  amplitude " + amplitudeText(m->amplitudeDeg, a.event) +
           "\n             at " + latitudeText(m->moment.position.latDeg) + " " +
           longitudeText(m->moment.position.lonDeg) + ", the centre at " +
           degreesMinutes(m->altitudeDeg) + "\n";
  };
  s += moment("Theoretical  ", a.theoretical, a.theoreticalKind, "the celestial horizon");
  s += "             (the centre on the celestial horizon)\n";
  // The comma at the end closes the aside, because noMomentText goes on with "all day" or "that
  // day" straight after this text.
  s += moment("Visible      ", a.visible, a.visibleKind,
              degreesMinutes(a.visibleAltitudeDeg) + ", its altitude at the visible moment,");
  s += "             (the lower limb " + degreesMinutes(a.visibleHsDeg) +
       " above the visible horizon, eye " + fixed(request.sextant.heightOfEyeM, 1) + " m)\n";
  // The visible moment's kind chooses between polar day, polar night and the plain wording, since
  // this line speaks of the horizon as seen.
  if (!a.happens())
    s += std::string("\nNo ") + (rising ? "rising" : "setting") + " that day at the DR: " +
         (a.visibleKind == tabrelix::ship::SunCrossing::Kind::alwaysAbove
              ? "the Sun stays above the horizon (polar day)"
          : a.visibleKind == tabrelix::ship::SunCrossing::Kind::alwaysBelow
              ? "the Sun stays below the horizon (polar night)"
              : std::string("the Sun does not ") + (rising ? "rise" : "set") + " that day") +
         ".\n";
  if (e) {
    s += "Compass bearing  " + bearing1(*request.bearingDeg) + " at the " +
         (atVisible ? "visible" : "theoretical") + " moment\n";
    s += "Compass error    " + withCompassRule(e->errorDeg) + "\n";
    // A deviation is taken to mean that a variation was given, which is what allows the request's
    // to be read here without a test.
    if (e->deviationDeg)
      s += "Variation        " + eastWest(*request.variationDeg) + "\nDeviation        " +
           eastWest(*e->deviationDeg) + "\n";
  }
  return s;
}

std::string swingReport(const CompassRequest& request, const daysights::CompassSwing& swing) {
  const auto* card = swing.card ? &*swing.card : nullptr;
  if (request.format == OutputFormat::text) return swingText(request, swing);
  std::vector<OutputRecord> observations;
  for (std::size_t i = 0; i < swing.observations.size(); ++i)
    observations.push_back(
        swingRecord(swing.observations[i], card ? &card->observations[i] : nullptr));
  // Both stay empty without a card: JSON then shows empty arrays, and CSV has rows for the
  // bearings alone.
  std::vector<OutputRecord> coefficients, rows;
  if (card) {
    for (int i = 0; i < 5; ++i)
      coefficients.push_back(coefficientRecord(coefficientNames[i], card->coefficientsDeg[i],
                                               card->standardErrorsDeg[i]));
    // The same 24 heads as the text's table; it stops at 345 because 360 is head 0 again.
    for (int h = 0; h < 360; h += 15) rows.push_back(cardRecord(card, h));
  }
  if (request.format == OutputFormat::csv) {
    // A blank bearing, used only to make a sample record. The table is given one sample of each
    // kind before any row, so it knows the columns even of a kind that gets no rows.
    daysights::SwingObservation none;
    CsvTable t(CsvTable::Rows::ofKinds,
               {swingRecord(none, nullptr), coefficientRecord('A', 0, 0), cardRecord(nullptr, 0)});
    for (const auto& r : observations) t.row("observation", r);
    for (const auto& r : coefficients) t.row("coefficient", r);
    for (const auto& r : rows) t.row("card", r);
    return t.text();
  }
  JsonWriter json;
  json.beginObject().key("observations").beginArray();
  for (const auto& r : observations) writeJsonObject(json, r);
  json.endArray().key("coefficients").beginArray();
  for (const auto& r : coefficients) writeJsonObject(json, r);
  json.endArray().key("card").beginArray();
  for (const auto& r : rows) writeJsonObject(json, r);
  json.endArray().key("residualStandardErrorDeg");
  // Each key must be followed by exactly one value, hence a null on the other branch here and
  // below. This figure and `cardFault` are opposites: one is null when the other is not.
  if (card)
    json.value(card->residualStandardErrorDeg);
  else
    json.null();
  json.key("cardFault");
  if (card)
    json.null();
  else
    json.value(swing.card.reason());
  json.key("cardWarning");
  // Null both for a card with no gaps and for no card at all; `cardFault` tells the two apart.
  if (card && !card->unswung.empty())
    json.value(unswungWarning(*card));
  else
    json.null();
  json.endObject();
  return json.text();
}

}  // namespace tabrelix::cli::compass
