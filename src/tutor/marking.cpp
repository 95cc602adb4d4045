/*
 * Marks a student's worked sight reduction row by row against figures recomputed from the same
 * givens. The givens are read first, then the step table is walked in order, and one rule function
 * yields for each row the expected figure, other acceptable forms, the rule in words and the
 * figures that typical mistakes would give. Marking keeps two sheets of figures, one worked purely
 * from the givens and one that carries the student's written rows forward, so a slip is charged
 * once and the rows that follow from it correctly are not. The order of the steps matters, because
 * a rule reads figures that earlier steps have put on the sheet. When the student's UT is wrong
 * the almanac is looked up again for the student's sheet, and a sheet points at its almanac rather
 * than owning it.
 */
#include "tutor/marking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/angles.h"
#include "core/numeric.h"
#include "ship/altitude_corrections.h"
#include "sight/azimuth.h"
#include "sight/reduction.h"
#include "tables/stand_ins.h"
#include "tables/table_one.h"
#include "tables/table_two.h"
#include "tutor/marking_figures.h"
#include "tutor/method_weakness.h"

namespace tabrelix::tutor {

namespace {

using namespace marking;

// Pairs a row with the form its figure is printed and compared in, so that marking and display
// agree on the precision.
struct Step {
  RowName name;
  Form form;
};

// The sequence is a dependency order: a rule in expectedFor reads figures that stand earlier here.
// LHA needs GHA and AP Lon, t needs LHA, and Z needs Hc as well as Z' and Z". Moving a row above
// one it reads would work it from a figure not yet on the sheet.
constexpr std::array<Step, 36> kSteps{{
    {ut, Form::clock},
    {ghaHour, Form::almanacAngle},
    {increment, Form::almanacAngle},
    {v, Form::rate},
    {vCorrection, Form::minutes},
    {ghaAries, Form::almanacAngle},
    {sha, Form::almanacAngle},
    {gha, Form::almanacAngle},
    {decHour, Form::almanacNamed},
    {d, Form::rate},
    {dCorrection, Form::minutes},
    {dec, Form::almanacNamed},
    {indexCorrection, Form::minutes},
    {dip, Form::minutes},
    {ha, Form::apparentAltitude},
    {halved, Form::apparentAltitude},
    {mainCorrection, Form::minutes},
    {ho, Form::apparentAltitude},
    {apLat, Form::wholeDegreesNamed},
    {apLon, Form::longitude},
    {lha, Form::wholeDegrees},
    {t, Form::meridian},
    {b, Form::tenthMinuteNamed},
    {logA, Form::logarithm},
    {logC, Form::logarithm},
    {zPrime, Form::tenthDegreeNamed},
    {dPlusB, Form::tenthMinuteNamed},
    {logB, Form::logarithm},
    {logAPlusB, Form::logarithm},
    {hc, Form::altitude},
    {logD, Form::logarithm},
    {logCPlusD, Form::logarithm},
    {zSecond, Form::tenthDegreeNamed},
    {z, Form::azimuthAngle},
    {zn, Form::bearing},
    {intercept, Form::intercept},
}};

// A row that is not among the steps falls back to the logarithm form instead of failing, so a new
// row must be added to kSteps to get its proper form.
Form formOf(RowName name) {
  for (const Step& s : kSteps) {
    if (s.name == name) return s.form;
  }
  return Form::logarithm;
}

// Every permutation of the digits of a logarithm got by swapping two next
// to each other ("8525" for "8255").
std::vector<double> swappedDigits(double value) {
  std::vector<double> out;
  const std::string digits = fixed(value, 0);
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    // Swapping two equal digits would give the right value back as a mistake, so 8255 yields 2855
    // and 8525 but nothing for its final 55.
    if (digits[i] == digits[i + 1]) continue;
    std::string s = digits;
    std::swap(s[i], s[i + 1]);
    // A swap may bring a zero to the front; 1052 then gives "0152", which is read as 152.
    out.push_back(std::stod(s));
  }
  return out;
}

// Reads e.fig, so the right figure must be set before the call. The alternatives carry no name or
// side, which suits the logarithm rows that use it.
void addSwapped(Expected& e, const std::string& what) {
  for (double s : swappedDigits(e.fig.v))
    e.alternatives.push_back({ErrorKind::digitsSwapped,
                              {s, 0, 0},
                              "two digits swapped: " + what + " is " + fixed(e.fig.v, 0)});
}

// Adds the figure one whole degree too large and one too small, keeping name and side. For a right
// 35°15' it offers 36°15' and 34°15'. The right figure must already be in e.fig.
void addCarry(Expected& e, const std::string& what, const std::string& text) {
  for (double d : {1.0, -1.0}) {
    Fig f = e.fig;
    f.v += d;
    e.alternatives.push_back({ErrorKind::carrySlip, f,
                              "a 60' carry slip: 60' make one degree; " + what + " is " + text});
  }
}

// The Table I entry of the rows so far: the AP latitude and t folded into
// one quadrant, and whether the LHA is in the lower quadrants (90-270°).
struct TableIEntryAt {
  double lat = 0;
  double t = 0;
  bool contrary = false;
};

TableIEntryAt tableIEntry(const Figures& o) {
  const double lhaDeg = at(o, lha).v;
  double tDeg = at(o, t).v;
  // Folds the meridian angle into the first quadrant: t 110° is entered as 70°. A student who
  // wrote the 70° directly reaches the same entry.
  if (tDeg > 90) tDeg = 180 - tDeg;
  // Table I is entered with whole degrees of t, as its pages list them.
  tDeg = std::round(tDeg);
  const double work = lhaDeg == 0 ? standins::kLhaZeroDeg : lhaDeg;
  // Both bounds are strict, so an LHA of exactly 90° or 270° is not contrary. LHA 250° gives t 70°
  // and contrary true.
  return {at(o, apLat).v, std::clamp(tDeg, 0.0, 90.0), work > 90 && work < 270};
}

std::string tableIAt(const TableIEntryAt& e) {
  return "Table I at Lat " + fixed(e.lat, 0) + "\u00b0, t " + fixed(e.t, 0) + "\u00b0";
}

// The Table I figure of one row at an entry.
double tableIFigure(RowName row, double lat, double tDeg) {
  const TableIEntry e =
      tableIQuantities(lat, std::clamp(tDeg, 0.0, 90.0), kTableIReductionStandIns);
  switch (row) {
    case b:
      // The size alone is returned; the direction of b is carried by its N or S name, which the
      // caller works out from the quadrant.
      return std::fabs(e.b);
    case logA:
      return roundToUnit(e.logA);
    case logC:
      return roundToUnit(e.logC);
    default:
      // The callers pass b, A, C or Z', so the default stands for Z'. Its sign is dropped for the
      // same reason as that of b.
      return roundToTenthDegree(std::fabs(e.zPrime));
  }
}

// Offers the figures one degree away in latitude or in t, the places where an eye slips on the
// page. The name passed in goes on each alternative, so a neighbouring value with the right name
// is recognised.
void addTableINeighbours(Expected& e, RowName row, const TableIEntryAt& at0, char name) {
  const std::pair<double, double> around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (auto [dl, dt] : around) {
    const double lat = at0.lat + dl, tt = at0.t + dt;
    // At the edge of the table there is no neighbour to misread: at Lat 0° the step to -1° is
    // skipped, and at t 90° the step to 91°.
    if (lat < 0 || lat > 90 || tt < 0 || tt > 90) continue;
    e.alternatives.push_back(
        {ErrorKind::neighbourEntry,
         {tableIFigure(row, lat, tt), name, 0},
         "the value of the neighbouring " + std::string(dl != 0 ? "column" : "row") +
             " of the same page (Lat " + fixed(lat, 0) + "\u00b0, t " + fixed(tt, 0) +
             "\u00b0): " + tableIAt(at0) + " gives " + figText(formOf(row), e.fig)});
  }
}

// d+b as Table II is entered with it: to the whole minute, its stand-ins at
// 0 and 90, and folded to 180 - (d+b) above 90 for B.
double tableIIEntryAngle(double dPlusBDeg, bool foldAbove90) {
  const double rounded = tableIIAngle(roundToMinute(dPlusBDeg), kTableIIReductionStandIns);
  // The unfolded angle is returned for D, and for B up to 90°. For B a d+b of 120° goes on to be
  // entered as 60°.
  if (!foldAbove90 || rounded <= 90) return rounded;
  return tableIIAngle(180 - rounded, kTableIIReductionStandIns);
}

double logDFor(double angle) {
  const double raw = roundToUnit(logCotOf(angle));
  // A negative logarithm is written with 10000 added, so -2000 becomes 8000. The sign is tested
  // after rounding, so a value that rounds to zero stays zero and does not become 10000.
  return raw < 0 ? raw + 10000 : raw;
}

std::string tableIIFor(double dPlusBDeg) {
  return "Table II for d+b " + degreesMinutes(roundToMinute(dPlusBDeg), 0);
}

// Offers three misreadings: the row one minute above, the row one minute below, and the other
// column of the right row. The right figure must already be in e.fig, because the texts quote it.
void addTableIINeighbours(Expected& e, double dPlusBDeg, bool isB) {
  for (double dm : {1.0 / 60, -1.0 / 60}) {
    const double x = dPlusBDeg + dm;
    // A neighbour at or beyond 0° or 180° is not offered as a misreading.
    if (x <= 0 || x >= 180) continue;
    const double v = isB ? roundToUnit(logBOf(tableIIEntryAngle(x, true)))
                         : logDFor(tableIIEntryAngle(x, false));
    e.alternatives.push_back({ErrorKind::neighbourEntry,
                              {v, 0, 0},
                              "the value of the neighbouring row of the same page: " +
                                  tableIIFor(dPlusBDeg) + " gives " + fixed(e.fig.v, 0)});
  }
  // The other column is worked with its own folding rule: B is folded above 90° and D is not, so
  // the flag changes along with the column.
  const double other = isB ? logDFor(tableIIEntryAngle(dPlusBDeg, false))
                           : roundToUnit(logBOf(tableIIEntryAngle(dPlusBDeg, true)));
  e.alternatives.push_back({ErrorKind::neighbourEntry,
                            {other, 0, 0},
                            std::string("the value of the neighbouring column of the same page (") +
                                (isB ? "D" : "B") + "): " + tableIIFor(dPlusBDeg) + " gives " +
                                (isB ? "B " : "D ") + fixed(e.fig.v, 0)});
}

// The rule of each row, applied to the figures before it.
Expected expectedFor(RowName row, const Figures& o) {
  Expected e;
  // The DR and GHA are fetched for whichever row is asked, but GHA may not be on the sheet yet for
  // the rows before it; just the AP Lon and LHA cases use it.
  const Fig& dr = at(o, drLat);
  const double ghaDeg = at(o, gha).v;
  switch (row) {
    case ut:
    case ghaHour:
    case increment:
    case v:
    case vCorrection:
    case ghaAries:
    case sha:
    case gha:
    case decHour:
    case d:
    case dCorrection:
    case dec:
    case mainCorrection:
    case ho:
      // The time, almanac, main correction and Ho rows have their rules elsewhere; this function
      // serves as the single entry point for all the steps.
      return expectedOfAlmanac(row, o);
    case indexCorrection: {
      const double ie = at(o, indexError).v;
      // IE is held positive when on the arc. An IE of 2.0' on the arc therefore gives an IC of
      // -2.0'.
      e.fig = {-ie, 0, 0};
      const std::string rule =
          "the index correction is the index error with its sign changed, "
          "off the arc added, on the arc taken off: IE " +
          fixed(std::fabs(ie), 1) + "' " + (ie >= 0 ? "on" : "off") + " the arc, IC " +
          figText(Form::minutes, e.fig);
      e.rule = rule;
      // With a zero index error the sign makes no difference, so there is no mistake to offer.
      if (ie != 0) e.alternatives.push_back({ErrorKind::icAsIe, {ie, 0, 0}, rule});
      break;
    }
    case dip: {
      ship::SextantSetting sextant;
      sextant.heightOfEyeM = at(o, eye).v;
      const char h = at(o, horizon).name;
      // A horizon row that was never written has neither letter and is taken as the sea horizon.
      sextant.horizon = h == 'A'   ? ship::Horizon::artificial
                        : h == 'H' ? ship::Horizon::shortHorizon
                                   : ship::Horizon::sea;
      sextant.shortHorizonNm = at(o, horizon).v;
      e.fig = {roundToStep(ship::horizonDipCorrectionMin(sextant), 10), 0, 0};
      e.rule = h == 'A' ? std::string("an artificial horizon has no dip: 0.0")
                        : "the dip is taken off, for a height of eye of " +
                              fixed(sextant.heightOfEyeM, 1) + " m" +
                              (h == 'H' ? " and a short horizon " +
                                              fixed(sextant.shortHorizonNm, 1) + " NM off"
                                        : "") +
                              ": " + figText(Form::minutes, e.fig);
      // Two mistakes are offered, the dip added instead of taken off and the dip left out. With no
      // dip both equal the right figure.
      if (e.fig.v != 0) {
        e.alternatives.push_back({ErrorKind::dipRule, {-e.fig.v, 0, 0}, e.rule});
        e.alternatives.push_back({ErrorKind::dipRule, {0, 0, 0}, e.rule});
      }
      break;
    }
    case ha: {
      const double icMin = at(o, indexCorrection).v, dipMin = at(o, dip).v;
      // Both corrections are signed minutes, so they are simply added: Hs 35°20.0' with IC -2.0'
      // and dip -3.0' gives Ha 35°15.0'.
      e.fig = {at(o, hs).v + (icMin + dipMin) / 60, 0, 0};
      e.rule = "Ha is Hs with the index correction and the dip applied: " +
               degreesMinutes(at(o, hs).v, 1) + " " +
               figText(Form::minutes, at(o, indexCorrection)) + " " +
               figText(Form::minutes, at(o, dip)) + " = " + figText(Form::apparentAltitude, e.fig);
      // Using the index error unchanged moves Ha by twice its size: in the case of IC -2.0' the
      // student gets 35°19.0' instead of 35°15.0'.
      e.alternatives.push_back({ErrorKind::icAsIe,
                                {at(o, hs).v + (-icMin + dipMin) / 60, 0, 0},
                                "the index correction is the index error with its sign changed "
                                "(Ha is off by twice the index error): " +
                                    e.rule});
      if (dipMin != 0) {
        const std::string dipRule = "the dip is taken off Hs with the index correction: " + e.rule;
        e.alternatives.push_back({ErrorKind::dipRule, {at(o, hs).v + icMin / 60, 0, 0}, dipRule});
        e.alternatives.push_back(
            {ErrorKind::dipRule, {at(o, hs).v + (icMin - dipMin) / 60, 0, 0}, dipRule});
      }
      addCarry(e, "Ha", figText(Form::apparentAltitude, e.fig));
      break;
    }
    case halved: {
      e.fig = {roundToTenthMinute(at(o, ha).v / 2), 0, 0};
      e.rule = "with an artificial horizon the altitude is half the corrected angle: " +
               figText(Form::apparentAltitude, at(o, ha)) + " halved is " +
               figText(Form::apparentAltitude, e.fig);
      break;
    }
    case apLat: {
      const double lat = sight::assumedLatitude(signedLat(dr));
      // An AP on the equator has no name of its own, so it takes that of the declination. The
      // naming of b and the sign of Hc both start from this letter, so it may not be left empty.
      e.fig = {std::fabs(lat), lat == 0 ? at(o, dec).name : dr.name, 0};
      e.kind = ErrorKind::apLatitude;
      e.rule = "AP Lat is the whole degree nearest the DR latitude: " +
               figText(Form::wholeDegreesNamed, e.fig);
      break;
    }
    case apLon: {
      const double lon = signedLon(at(o, drLon));
      const double lhaDr = sight::wrapHourAngle(ghaDeg + lon);
      // East is positive here. The DR longitude is shifted by what LHA lacks to the nearest whole
      // degree: GHA 100.3° and DR 20.5° W give an LHA of 79.8°, which is raised to 80°, so the AP
      // is 20.3° W. An exact half goes up to the next degree.
      const double ap = std::floor(lhaDr + 0.5) - lhaDr + lon;
      e.fig = {std::fabs(ap), ap < 0 ? 'W' : 'E', 0};
      e.kind = ErrorKind::apLongitude;
      e.rule =
          "AP Lon is the longitude nearest the DR that makes LHA a whole degree (its minutes "
          "are GHA's west, 60' less GHA's east): " +
          figText(Form::longitude, e.fig);
      addCarry(e, "AP Lon", figText(Form::longitude, e.fig));
      break;
    }
    case lha: {
      const double lon = signedLon(at(o, apLon));
      // The longitude is signed, so one addition covers both rules: GHA 100.3° with AP 20.3° W
      // gives 80°.
      e.fig = {normalizedDeg(ghaDeg + lon), 0, 0};
      e.rule =
          "LHA = GHA - longitude west, GHA + longitude east: " + figText(Form::wholeDegrees, e.fig);
      // The wrong-sign figure takes the longitude the other way and is normalised like the right
      // one: 100.3° with 20.3° W would give 120.6°.
      e.alternatives.push_back({ErrorKind::lhaSign,
                                {normalizedDeg(ghaDeg - lon), 0, 0},
                                "LHA = GHA - longitude west, GHA + longitude east (Longitude west, "
                                "GHA best; longitude east, GHA least): LHA is " +
                                    figText(Form::wholeDegrees, e.fig)});
      addCarry(e, "LHA", figText(Form::wholeDegrees, e.fig));
      break;
    }
    case t: {
      const double h = at(o, lha).v;
      // An LHA of exactly 180° counts as west. LHA 250° gives t 110° E.
      e.fig = h > 180 ? Fig{360 - h, 0, 'E'} : Fig{h, 0, 'W'};
      if (e.fig.v > 90) e.alsoRight.push_back({180 - e.fig.v, 0, e.fig.side});
      e.rule = "t is the LHA, named W, below 180°, and 360° - LHA, named E, above: LHA " + deg(h) +
               ": t is " + figText(Form::meridian, e.fig);
      break;
    }
    case b:
    case zPrime: {
      const TableIEntryAt entry = tableIEntry(o);
      const char latName = at(o, apLat).name;
      // Z' copies the name on the b row of the sheet it is worked from, so a student who misnamed
      // b and then named Z' to match is consistent with the own rows.
      const char bName = row == b ? (entry.contrary ? flipped(latName) : latName) : at(o, b).name;
      e.fig = {tableIFigure(row, entry.lat, entry.t), bName, 0};
      const std::string label = row == b ? "b" : "Z'";
      e.kind = ErrorKind::tableValue;
      e.rule = label + " is " + tableIAt(entry) + ": " + figText(formOf(row), e.fig);
      Fig misnamed = e.fig;
      misnamed.name = flipped(bName);
      const std::string quadrant =
          "b is named as the latitude when LHA is 0-90° or 270-360°, contrary when 90-270°, and "
          "Z' takes b's name; LHA " +
          deg(at(o, lha).v) + ": " + label + " is " + std::string(1, bName);
      e.alternatives.push_back({ErrorKind::quadrantName, misnamed, quadrant});
      // The figure with no name at all is counted as the same naming mistake as the wrong name.
      misnamed.name = 0;
      e.alternatives.push_back({ErrorKind::quadrantName, misnamed, quadrant});
      addTableINeighbours(e, row, entry, bName);
      break;
    }
    case logA:
    case logC: {
      const TableIEntryAt entry = tableIEntry(o);
      e.fig = {tableIFigure(row, entry.lat, entry.t), 0, 0};
      const std::string label = row == logA ? "A" : "C";
      e.kind = ErrorKind::tableValue;
      e.rule = label + " is " + tableIAt(entry) + ": " + fixed(e.fig.v, 0);
      addSwapped(e, label);
      addTableINeighbours(e, row, entry, 0);
      break;
    }
    case dPlusB: {
      const Fig& bf = at(o, b);
      const Fig& df = at(o, dec);
      const Fig sum{bf.v + df.v, bf.name, 0};
      // The larger gives its name: b 20°10' N with Dec 15°00' S leaves 5°10' N. When the two are
      // equal the first branch is taken, so a zero d+b bears the name of the declination.
      const Fig difference =
          df.v >= bf.v ? Fig{df.v - bf.v, df.name, 0} : Fig{bf.v - df.v, bf.name, 0};
      const bool same = bf.name == df.name;
      e.fig = same ? sum : difference;
      // Table II is entered to the whole minute, so a d+b already rounded that far is right too.
      e.alsoRight.push_back({roundToMinute(e.fig.v), e.fig.name, 0});
      const std::string rule =
          "d and b are added when of the same name, subtracted when contrary, the smaller from the "
          "larger, named as the larger; Dec " +
          std::string(1, df.name) + ", b " + std::string(1, bf.name ? bf.name : '?') + ": d+b is " +
          figText(Form::tenthMinuteNamed, e.fig);
      e.rule = "d+b: " + rule;
      // The two mistakes are adding where one should subtract, or the reverse, and the right size
      // under the opposite name. Each is offered at full precision and again rounded to the
      // minute, to match either way of writing it.
      for (Fig wrongWay : {same ? difference : sum, Fig{e.fig.v, flipped(e.fig.name), 0}}) {
        e.alternatives.push_back({ErrorKind::sameContrary, wrongWay, rule});
        wrongWay.v = roundToMinute(wrongWay.v);
        e.alternatives.push_back({ErrorKind::sameContrary, wrongWay, rule});
      }
      addCarry(e, "d+b", figText(Form::tenthMinuteNamed, e.fig));
      break;
    }
    case logB:
    case logD: {
      const double x = at(o, dPlusB).v;
      const bool isB = row == logB;
      // B and D come from the same angle, but just B folds it above 90°. For d+b 120° B is looked
      // up at 60° and D at 120°.
      e.fig = {isB ? roundToUnit(logBOf(tableIIEntryAngle(x, true)))
                   : logDFor(tableIIEntryAngle(x, false)),
               0, 0};
      e.kind = ErrorKind::tableValue;
      e.rule = std::string(isB ? "B" : "D") + " is " + tableIIFor(x) +
               (isB && x > 90 ? " (entered as 180° - (d+b))" : "") + ": " + fixed(e.fig.v, 0);
      addSwapped(e, isB ? "B" : "D");
      addTableIINeighbours(e, x, isB);
      break;
    }
    case logAPlusB: {
      // The sum is left whole even above 10,000, unlike C+D.
      e.fig = {at(o, logA).v + at(o, logB).v, 0, 0};
      e.rule = "A+B is A and B added: " + fixed(at(o, logA).v, 0) + " + " +
               fixed(at(o, logB).v, 0) + " = " + fixed(e.fig.v, 0);
      addSwapped(e, "A+B");
      break;
    }
    case hc: {
      const double angle = angleForLogB(at(o, logAPlusB).v);
      // The altitude is below the horizon when d+b and the AP latitude have different names; the
      // table gives the angle without a sign.
      const bool negative = at(o, dPlusB).name != at(o, apLat).name;
      const double sign = negative ? -1 : 1;
      // A negative zero is kept on purpose by this product: an angle of 0°00' with contrary names
      // becomes -0.0, and the Z row reads that sign bit. Replacing it with a plain zero would turn
      // Z the wrong way.
      e.fig = {sign * roundToMinute(angle), 0, 0};
      // An Hc interpolated to the tenth of a minute is accepted beside the whole minute. It must
      // stay the first entry, since the sign mistake below uses it by index.
      e.alsoRight.push_back({sign * roundToTenthMinute(angle), 0, 0});
      e.kind = ErrorKind::tableValue;
      e.rule = "Hc is Table II's angle for A+B " + fixed(at(o, logAPlusB).v, 0) + ": " +
               figText(Form::altitude, e.fig);
      e.alternatives.push_back({ErrorKind::hcSign,
                                {-e.fig.v, 0, 0},
                                "Hc is negative when d+b is not named as the latitude; d+b " +
                                    std::string(1, at(o, dPlusB).name ? at(o, dPlusB).name : '?') +
                                    ", Lat " + std::string(1, at(o, apLat).name) + ": Hc is " +
                                    figText(Form::altitude, e.fig)});
      e.alternatives.push_back(
          {ErrorKind::hcSign, {-e.alsoRight[0].v, 0, 0}, e.alternatives.back().rule});
      // The rows one minute either side are offered with the right sign, as a misreading of the
      // angle and not of the name.
      for (double dm : {1.0 / 60, -1.0 / 60})
        e.alternatives.push_back({ErrorKind::neighbourEntry,
                                  {e.fig.v + dm, 0, 0},
                                  "the value of the neighbouring row of the same page: " + e.rule});
      addCarry(e, "Hc", figText(Form::altitude, e.fig));
      break;
    }
    case logCPlusD: {
      const sight::CPlusD sum = sight::formCPlusD(at(o, logC).v, at(o, logD).v);
      e.fig = {sum.value, 0, 0};
      e.rule = "C+D is C and D added, 10,000 taken off a sum above 10,000: " + fixed(e.fig.v, 0);
      addSwapped(e, "C+D");
      break;
    }
    case zSecond: {
      const Fig& db = at(o, dPlusB);
      // Above 90° the name turns over: d+b 100° N makes Z" south, while 80° N leaves it north.
      const char name = db.v > 90 ? flipped(db.name) : db.name;
      e.fig = {sight::zSecondForCPlusD(at(o, logCPlusD).v), name, 0};
      e.kind = ErrorKind::tableValue;
      e.rule = "Z\" is Table II's for C+D " + fixed(at(o, logCPlusD).v, 0) + ": " +
               figText(Form::tenthDegreeNamed, e.fig);
      e.alternatives.push_back({ErrorKind::zSecondContrary,
                                {e.fig.v, flipped(name), 0},
                                "Z\" is named as d+b, contrary when d+b is more than 90°; d+b " +
                                    figText(Form::tenthMinuteNamed, db) + ": Z\" is " +
                                    std::string(1, name)});
      break;
    }
    case z: {
      const Fig& z1 = at(o, zPrime);
      const Fig& z2 = at(o, zSecond);
      // Hc worked to -0°00' (the body on the horizon, d+b contrary) is
      // negative: its sign, not its size, turns Z.
      const bool negativeHc = std::signbit(at(o, hc).v);
      // Completes a raw sum or difference in one place. With a negative Hc, 120° becomes 60°; past
      // 180° the subtraction goes below zero, so 185° becomes -5° and then 5°. The side follows
      // the LHA, with exactly 180° counted as west, as for t.
      auto finish = [&](Fig f) {
        if (negativeHc) f.v = 180 - f.v;
        f.v = std::fabs(f.v);
        f.side = at(o, lha).v > 180 ? 'E' : 'W';
        return f;
      };
      const Fig sum{z1.v + z2.v, z2.name, 0};
      const Fig difference =
          z2.v >= z1.v ? Fig{z2.v - z1.v, z2.name, 0} : Fig{z1.v - z2.v, z1.name, 0};
      const bool same = z1.name == z2.name;
      e.fig = finish(same ? sum : difference);
      const std::string rule =
          "Z' and Z\" are added when of the same name, subtracted when contrary, named as the "
          "larger; 180° - Z when Hc is negative; Z is " +
          figText(Form::azimuthAngle, e.fig);
      e.rule = rule;
      // The wrong combination goes through the same finishing step, so it differs from the right
      // figure in the add or subtract choice alone.
      e.alternatives.push_back({ErrorKind::sameContrary, finish(same ? difference : sum), rule});
      break;
    }
    case zn: {
      const double zz = at(o, z).v;
      const bool east = at(o, lha).v > 180;
      const bool north = at(o, apLat).name == 'N';
      const double forms[4] = {zz, 360 - zz, 180 - zz, 180 + zz};  // N E, N W, S E, S W
      // Builds the index into the four forms, 2 for a latitude not named N plus 1 for a body to
      // the west. South with LHA 40° gives 3, so a Z of 60° makes Zn 240°.
      const int right = (north ? 0 : 2) + (east ? 0 : 1);
      e.fig = {normalizedDeg(forms[right]), 0, 0};
      static constexpr const char* kWhich[4] = {"N and E: Zn = Z", "N and W: Zn = 360° - Z",
                                                "S and E: Zn = 180° - Z", "S and W: Zn = 180° + Z"};
      const std::string rule =
          "Zn from Z by the latitude's name and the LHA's side (E above 180°): "
          "N and E, Zn = Z; N and W, 360° - Z; S and E, 180° - Z; S and W, 180° + Z; "
          "here " +
          std::string(kWhich[right]) + " = " + fixed(e.fig.v, 1) + "°";
      e.rule = rule;
      // The three remaining quadrant forms are the mistakes. Some can coincide with the right
      // bearing, as at Z 90°, which does no harm because alternatives are tried after the right
      // figure has failed to match.
      for (int k = 0; k < 4; ++k) {
        if (k != right)
          e.alternatives.push_back({ErrorKind::znRule, {normalizedDeg(forms[k]), 0, 0}, rule});
      }
      break;
    }
    case intercept: {
      const double hoDeg = at(o, ho).v, hcDeg = at(o, hc).v;
      // One minute of arc is one nautical mile: Ho 35°20' and Hc 35°12' differ by 8 miles, Toward.
      const double miles = std::fabs(hoDeg - hcDeg) * 60;
      e.fig = {miles, hoDeg > hcDeg ? 'T' : 'A', 0};
      e.rule =
          "the intercept is Ho - Hc in minutes, Toward when Ho is greater, Away when less: Ho " +
          degreesMinutes(hoDeg, 1) + ", Hc " + figText(Form::altitude, at(o, hc)) + ": " +
          figText(Form::intercept, e.fig);
      // Under 0.05 the intercept prints as 0.0 and there is no direction to reverse, so the name
      // is dropped.
      if (miles >= 0.05)
        e.alternatives.push_back({ErrorKind::towardAway,
                                  {miles, flipped(e.fig.name), 0},
                                  "Toward when Ho is greater than Hc, Away when less (Ho Mo To): " +
                                      figText(Form::intercept, e.fig)});
      else
        e.fig.name = 0;  // a zero intercept has no side
      break;
    }
    default:
      break;
  }
  return e;
}

Fig writtenFig(const RowValue& v, RowName row) {
  Fig f{v.number, v.name, v.side};
  // A t written as a full-circle angle is brought to at most 180°, so 250° is read as 110°. The
  // side stays as the student wrote it.
  if (row == t && f.v > 180) f.v = 360 - f.v;
  return f;
}

struct Givens {
  Figures figures{};
  bool hsGiven = false;  // the working starts at the sextant: its correction rows are worked
  // The almanac's figures at the sight's UT, when the working gives the
  // date, a time and the body: the time and the almanac's rows are worked.
  std::optional<SightAlmanac> almanac;
  double dateSec = 0;  // the date's midnight, UtcSeconds
  std::string body;    // as the student named it
};

// Whether a step is worked for these givens: the time and the almanac's
// rows from the date, the time and the body; the sextant's rows from an
// Hs (the main correction and Ho with the almanac's SD and HP), the halving
// only with an artificial horizon.
bool worked(const Step& s, const Givens& g) {
  const bool almanac = g.almanac.has_value();
  const bool star = almanac && g.almanac->body == BodyClass::star;
  switch (s.name) {
    case ut:
    case ghaHour:
    case increment:
    case gha:
    case decHour:
    case dec:
      return almanac;
    // A star is worked through GHA Aries and SHA instead, so these four rows belong to the other
    // bodies.
    case v:
    case vCorrection:
    case d:
    case dCorrection:
      return almanac && !star;
    case ghaAries:
    case sha:
      return star;
    case indexCorrection:
    case dip:
    case ha:
      return g.hsGiven;
    case halved:
      return g.hsGiven && at(g.figures, horizon).name == 'A';
    case mainCorrection:
    case ho:
      return g.hsGiven && almanac;
    // From AP Lat onward the reduction needs just the DR, Ho, GHA and Dec, which givensOf insists
    // on or the earlier steps supply, so these rows are worked in each case.
    default:
      return true;
  }
}

// The UT the givens' time stands for, seconds from the date's midnight.
double givenUt(const Figures& f) {
  return expectedUt(f).fig.v;
}

// The almanac's figures at `utSec` from the date's midnight, the time kind
// and the rows of the givens set.
Result<SightAlmanac> almanacAt(const Givens& g, const AlmanacLookup& lookup, double utSec) {
  return lookup(g.body, g.dateSec + utSec);
}

Result<Givens> givensOf(const Working& w, const AlmanacLookup& lookup) {
  Givens g;
  // Copies a row into the givens when the working has it and reports whether it did. An absent row
  // leaves the figure as it was, which is what lets defaults be set beforehand.
  auto given = [&](RowName name) {
    if (const Row* r = w.find(name)) at(g.figures, name) = writtenFig(r->value, name);
    return w.find(name) != nullptr;
  };
  // The time as given: UT, a zone time and its ZD, or a watch's reading.
  const bool dated = given(date);
  char timeKind = 0;
  if (given(time)) {
    // The first usable form of the time wins: UT, then a zone time that also has its ZD, then a
    // watch reading. For a watch the error and the zone are optional, so their absence does not
    // reject it.
    timeKind = 'U';
  } else if (given(zoneTime) && given(zone)) {
    timeKind = 'Z';
  } else if (given(watchTime)) {
    given(watchError);
    given(zone);
    timeKind = 'W';
  }
  const Row* bodyRow = w.find(body);
  // The kind of time travels as the name on the time figure, replacing any name the row brought.
  // It has to be set before givenUt is called below.
  at(g.figures, time).name = timeKind;
  // Standard conditions go in first so that a temperature or pressure in the working overrides
  // them.
  at(g.figures, temp).v = ship::standardTemperatureC;
  at(g.figures, pressure).v = ship::standardPressureHpa;
  given(temp);
  given(pressure);
  given(limb);
  // The almanac is consulted when there is a lookup, a date, a usable time and a body. If one is
  // lacking the working must state its GHA and Dec itself; a lookup that was tried and failed ends
  // the marking with its reason.
  if (lookup && dated && timeKind && bodyRow) {
    g.dateSec = at(g.figures, date).v;
    g.body = bodyRow->value.text;
    auto a = almanacAt(g, lookup, givenUt(g.figures));
    if (!a) return Failure{a.reason()};
    g.almanac = std::move(*a);
  }
  const bool fromAlmanac = g.almanac.has_value();
  const bool hsRow = w.find(hs) != nullptr;
  std::string missing;
  // Gathers the labels of the missing rows instead of stopping at the first, so the student gets
  // them in one message.
  auto need = [&](RowName name) -> const Row* {
    const Row* r = w.find(name);
    if (!r) missing += (missing.empty() ? "" : ", ") + std::string(rowLabel(name));
    return r;
  };
  const Row* lat = need(drLat);
  const Row* lon = need(drLon);
  // Ho can be worked out just when both Hs and the almanac are there, because the main correction
  // needs the two together.
  const Row* hoRow = hsRow && fromAlmanac ? nullptr : need(ho);
  const Row* ghaRow = fromAlmanac ? nullptr : need(gha);
  const Row* decRow = fromAlmanac ? nullptr : need(dec);
  // This check must stay ahead of the reads below, which dereference the DR rows without testing
  // them.
  if (!missing.empty())
    return Failure{"the working gives no " + missing +
                   ": the reduction starts from the DR, Ho, GHA and Dec (or the Date, the "
                   "Time, the Body and Hs, which they are worked from)"};
  // Without N or S the same or contrary rule for d+b cannot be applied.
  if (decRow && !decRow->value.name) return Failure{"Dec needs its name, N or S"};
  at(g.figures, drLat) = writtenFig(lat->value, drLat);
  at(g.figures, drLon) = writtenFig(lon->value, drLon);
  if (hoRow) at(g.figures, ho) = writtenFig(hoRow->value, ho);
  if (ghaRow) at(g.figures, gha) = writtenFig(ghaRow->value, gha);
  if (decRow) at(g.figures, dec) = writtenFig(decRow->value, dec);
  // The sextant's rows, when the working gives Hs: IE, the eye, the horizon.
  if (const Row* hsGivenRow = w.find(hs)) {
    g.hsGiven = true;
    at(g.figures, hs) = writtenFig(hsGivenRow->value, hs);
    given(indexError);
    given(eye);
    given(horizon);
    if (at(g.figures, horizon).name == 'A' && w.find(eye))
      return Failure{"a height of eye with an artificial horizon, expected none: no dip is taken"};
  }
  return g;
}

// Whether a step's rows are the student's to write: the givens' own rows
// (Ho, GHA and Dec given directly) are not marked.
bool isGiven(RowName name, const Givens& g) {
  // Ho counts as worked under the same condition that makes givensOf stop asking for it, and GHA
  // and Dec likewise follow the almanac. The two places must change together.
  if (name == ho) return !(g.hsGiven && g.almanac);
  if (name == gha || name == dec) return !g.almanac;
  return false;
}

// The rows worked from the givens, the student's figure taken wherever the
// student wrote one (a row never written is worked from the rows before
// it). After the student's UT, the almanac is
// looked up again at it when it is not the right one, so that the rows
// after a wrong time follow from it.
Figures workRows(const Givens& g, const Working* student, const AlmanacLookup& lookup,
                 std::optional<SightAlmanac>& ownAlmanac) {
  Figures figures = g.figures;
  // The sheet points into the givens, so they must outlive the returned figures. The same goes for
  // ownAlmanac, which is why the caller supplies it.
  if (g.almanac) figures.almanac = &*g.almanac;
  for (const Step& s : kSteps) {
    if (!worked(s, g) || isGiven(s.name, g)) continue;
    // With no student the sheet is the right working from the givens throughout; with one, it is
    // the student's working with the gaps filled in.
    const Row* r = student ? student->find(s.name) : nullptr;
    if (r) {
      at(figures, s.name) = writtenFig(r->value, s.name);
    } else {
      at(figures, s.name) = expectedFor(s.name, figures).fig;
    }
    if (s.name == ut && r && lookup) {
      // The student's clock taken on the day nearest the right UT.
      const double right = givenUt(g.figures);
      double own = at(figures, ut).v;
      // Moves the clock by whole days to the nearest one: right UT 300 s and written 86100 s
      // (23:55) give -300 s, so the student is 10 minutes out and not almost a day.
      own += 86400 * std::round((right - own) / 86400);
      at(figures, ut).v = own;
      // Half a second of slack keeps rounding from setting off a second lookup. If that lookup
      // fails, the almanac for the right UT stays in use.
      if (std::fabs(own - right) > 0.5) {
        auto a = almanacAt(g, lookup, own);
        if (a) {
          // The result is moved into the caller's storage before its address is taken, so the
          // pointer remains valid after this block.
          ownAlmanac = std::move(*a);
          figures.almanac = &*ownAlmanac;
        }
      }
    }
  }
  return figures;
}

}  // namespace

std::string_view errorKindText(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::none:
      return "none";
    case ErrorKind::apLatitude:
      return "the AP latitude";
    case ErrorKind::apLongitude:
      return "the AP longitude";
    case ErrorKind::lhaSign:
      return "LHA = GHA + W (or - E)";
    case ErrorKind::carrySlip:
      return "a 60' carry slip";
    case ErrorKind::quadrantName:
      return "b and Z' named by the LHA's quadrant";
    case ErrorKind::neighbourEntry:
      return "the neighbouring row or column of the same page";
    case ErrorKind::digitsSwapped:
      return "two digits swapped";
    case ErrorKind::tableValue:
      return "not the printed table's value";
    case ErrorKind::sameContrary:
      return "same and contrary names confused";
    case ErrorKind::zSecondContrary:
      return "Z\" named contrary when d+b > 90°";
    case ErrorKind::hcSign:
      return "Hc's sign by d+b's name";
    case ErrorKind::znRule:
      return "the Zn rule misapplied";
    case ErrorKind::towardAway:
      return "Toward and Away reversed";
    case ErrorKind::arithmetic:
      return "a sum or difference";
    case ErrorKind::icAsIe:
      return "the index correction taken as the index error";
    case ErrorKind::timeWrongWay:
      return "the watch error or the zone description applied the wrong way";
    case ErrorKind::hourRow:
      return "the almanac's hour row one hour out";
    case ErrorKind::vdSign:
      return "v or d of the wrong sign";
    case ErrorKind::shaAries:
      return "SHA and GHA Aries confused";
    case ErrorKind::incrementWrong:
      return "the increment wrong";
    case ErrorKind::wrongLimb:
      return "the wrong limb";
    case ErrorKind::dipRule:
      return "dip applied the wrong way or missed";
    case ErrorKind::mainCorrection:
      return "the main correction wrong";
  }
  // The switch has no default label, so a compiler that warns about unhandled enumerators will
  // point to a kind added without a text; such a kind would end here with an empty one.
  return "";
}

// Returns the working as the student has it, with unwritten rows filled in from the rows before
// them. A written figure is shown as it was written even when it is wrong, put into the form of
// its row.
Result<std::vector<std::pair<RowName, std::string>>> workedRows(const Working& working,
                                                                const AlmanacLookup& lookup) {
  auto g = givensOf(working, lookup);
  if (!g) return Failure{g.reason()};
  std::optional<SightAlmanac> ownAlmanac;
  const Figures right = workRows(*g, &working, lookup, ownAlmanac);
  std::vector<std::pair<RowName, std::string>> rows;
  for (const Step& s : kSteps) {
    // This is the same filter workRows uses, so each listed row has been put on the sheet.
    if (worked(s, *g) && !isGiven(s.name, *g))
      rows.emplace_back(s.name, figText(s.form, at(right, s.name)));
  }
  return rows;
}

// Judges the sight itself and not the student's arithmetic: no student rows are passed, so the
// notes follow from the givens. With no written UT there is no second lookup, and the spare
// almanac stays empty.
Result<std::vector<std::string>> weakMethodNotes(const Working& working,
                                                 const AlmanacLookup& lookup) {
  auto g = givensOf(working, lookup);
  if (!g) return Failure{g.reason()};
  std::optional<SightAlmanac> unused;
  return methodWeaknessNotes(workRows(*g, nullptr, lookup, unused));
}

Result<Marking> markWorking(const Working& working, const AlmanacLookup& lookup) {
  auto g = givensOf(working, lookup);
  if (!g) return Failure{g.reason()};
  std::optional<SightAlmanac> unused, ownAlmanac;
  const Figures right = workRows(*g, nullptr, lookup, unused);
  // The student's sheet starts from the givens and grows by one row per pass, so each expectation
  // is built from what was written or filled in before it.
  Figures own = g->figures;
  if (g->almanac) own.almanac = &*g->almanac;
  Marking marking;
  for (const Step& s : kSteps) {
    if (!worked(s, *g) || isGiven(s.name, *g)) continue;
    const Expected fromOwn = expectedFor(s.name, own);
    const Row* row = working.find(s.name);
    if (!row) {
      // An unwritten row gets no mark; it is filled from the student's own earlier rows so that
      // the chain can go on.
      at(own, s.name) = fromOwn.fig;
      continue;
    }
    Fig written = writtenFig(row->value, s.name);
    if (s.name == ut) {
      const double rightUt = at(right, ut).v;
      // The written clock is put on the day nearest the right UT before comparison, as in
      // workRows, so a time just across midnight is not counted a day out.
      written.v += 86400 * std::round((rightUt - written.v) / 86400);
    }
    const Expected fromRight = expectedFor(s.name, right);
    // A figure matches when it equals the expected one or one of its equally acceptable forms, at
    // the precision of the row's form.
    auto matches = [&](const Expected& e) {
      if (sameFigure(s.form, written, e.fig)) return true;
      return std::any_of(e.alsoRight.begin(), e.alsoRight.end(),
                         [&](const Fig& f) { return sameFigure(s.form, written, f); });
    };
    MarkedRow m;
    m.name = s.name;
    m.line = row->line;
    m.written = row->value.text;
    m.rightText = figText(s.form, at(right, s.name));
    // The right working is tried before the student's own rows. After a wrong LHA, a t that
    // follows from it fails the first test and passes the second, so the LHA alone is marked
    // wrong.
    if (matches(fromRight)) {
      m.mark = Mark::right;
    } else if (matches(fromOwn)) {
      m.mark = Mark::rightFromOwnRows;
    } else {
      m.mark = Mark::wrong;
      // The row's general kind and rule stand unless a typical mistake explains the figure. The
      // mistakes are worked from the student's own rows, and the first that matches wins, so the
      // order in which expectedFor adds them decides between equal figures.
      m.kind = fromOwn.kind;
      m.rule = fromOwn.rule;
      for (const Alternative& a : fromOwn.alternatives) {
        if (sameFigure(s.form, written, a.fig)) {
          m.kind = a.kind;
          m.rule = a.rule;
          break;
        }
      }
      ++marking.rulesBroken;
      // Holds the index of the first wrong row. The size is read before the push below, so it is
      // the index this row is about to take.
      if (!marking.firstFault) marking.firstFault = marking.rows.size();
    }
    marking.rows.push_back(std::move(m));
    // The written figure is carried forward even when wrong, which is what lets the later rows be
    // judged as following from it.
    at(own, s.name) = written;
    // A UT more than half a second out gets its own almanac figures, so the hour rows and
    // increments after it are judged at the time the student wrote. If the lookup fails, the
    // earlier almanac stays.
    if (s.name == ut && lookup && std::fabs(written.v - at(right, ut).v) > 0.5) {
      auto a = almanacAt(*g, lookup, written.v);
      if (a) {
        ownAlmanac = std::move(*a);
        own.almanac = &*ownAlmanac;
      }
    }
  }
  if (g->hsGiven && g->almanac) {
    // With an artificial horizon the altitude to test is the halved one, since Ha there is still
    // the doubled angle.
    const double apparent = at(right, horizon).name == 'A' ? at(right, halved).v : at(right, ha).v;
    if (apparent < ship::lowestApparentAltitudeDeg)
      marking.notes.push_back("the apparent altitude is " + degreesMinutes(apparent, 1) +
                              ", below -1\u00b0: the refraction there is too uncertain to "
                              "correct, and no main correction is taken");
  }
  // The reported fix figures come from the right working, not from the student's last rows.
  marking.interceptNm = at(right, intercept).v;
  marking.toward = at(right, intercept).name == 'T';
  marking.zn = at(right, zn).v;
  for (std::string& note : methodWeaknessNotes(right)) marking.notes.push_back(std::move(note));
  if (marking.interceptNm > 30)
    marking.notes.push_back(
        "the intercept is " + fixed(marking.interceptNm, 1) +
        " NM, more than 30: look again at the time, the body, the almanac and the DR");
  // Mentioned just when the right intercept is within 30 miles, so a large one that comes from the
  // givens themselves is not blamed on the student's rows.
  if (const double own_miles = at(own, intercept).v; own_miles > 30 && marking.interceptNm <= 30)
    marking.notes.push_back("your rows give an intercept of " + fixed(own_miles, 1) +
                            " NM, more than 30: a working that far off has a fault in it");
  if (const Row* ap = working.find(apLat)) {
    const double off =
        std::fabs(signedLat(writtenFig(ap->value, apLat)) - signedLat(at(right, drLat))) * 60;
    // The nearest whole degree is never more than 30' away; the extra half minute keeps rounding
    // in the written figures from raising the note.
    if (off > 30.5)
      marking.notes.push_back("the AP is " + fixed(off, 0) +
                              "' of latitude from the DR: an AP is taken within 30' of it");
  }
  if (const Row* ap = working.find(apLon)) {
    // The difference is taken round the circle, so 179°50' E and 179°50' W are 20' apart and not
    // nearly 360°.
    const double off = std::fabs(angleDifferenceDeg(signedLon(writtenFig(ap->value, apLon)),
                                                    signedLon(at(right, drLon)))) *
                       60;
    if (off > 30.5)
      marking.notes.push_back("the AP is " + fixed(off, 0) +
                              "' of longitude from the DR: an AP is taken within 30' of it");
  }
  return marking;
}

}  // namespace tabrelix::tutor
