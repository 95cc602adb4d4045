// The rows of the time, the almanac and the main correction to Ho: what
// each gives from the rows before it, as a student works them from the
// printed almanac, and the slips each is open to.
#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "core/numeric.h"
#include "ship/altitude_corrections.h"
#include "tutor/marking_figures.h"

namespace tabrelix::tutor::marking {

namespace {

// Minutes and seconds past the hour as a navigator says them: "42m 17s".
std::string pastHourText(double seconds) {
  // Rounded to whole seconds before the split, so that a carry reaches the minutes: 119.6 s is "2m
  // 00s", not "1m 60s".
  const int whole = static_cast<int>(std::round(seconds));
  char text[24];
  std::snprintf(text, sizeof text, "%dm %02ds", whole / 60, whole % 60);
  return text;
}

// Minutes with their sign, as a correction is written: "+1.6", "-0.4".
std::string signedMinutes(double minutes) {
  return figText(Form::minutes, {minutes, 0, 0});
}

// The hour of a UT (seconds from the date's midnight) and the seconds past it.
double hourOf(double utSec) {
  // Floor, not truncation, keeps the seconds past the hour from going negative for a UT before the
  // date's midnight: -1800 s is hour -1, and pastHour gives 1800 s, that is 30 minutes.
  return std::floor(utSec / 3600.0);
}
double pastHour(double utSec) {
  return utSec - 3600.0 * hourOf(utSec);
}
std::string hourText(double utSec) {
  char text[8];
  // The UT may fall on the day before or after the date, while the page's rows are named 00 to 23:
  // hour 25 is written "01h". fmod keeps the sign of a negative hour, so hour -1 needs the 24
  // added below to become "23h".
  const double h = std::fmod(hourOf(utSec), 24.0);
  std::snprintf(text, sizeof text, "%02.0fh", h < 0 ? h + 24 : h);
  return text;
}

// A declination as a named figure: 23.4 N.
Fig namedDec(double decDeg) {
  // The name carries the sign and the figure itself is never negative; a declination of exactly 0
  // is named N.
  return {std::fabs(decDeg), decDeg < 0 ? 'S' : 'N', 0};
}

// The increments' columns, their names and their hourly rates.
std::string columnName(const SightAlmanac& a, double rate) {
  // The rates are doubles, so they are matched within a tiny tolerance. A rate that is neither
  // Aries' nor the Moon's falls to the Sun and planets' column without a check of its own.
  if (std::fabs(rate - a.incrementColumns[1]) < 1e-9) return "Aries' column";
  if (std::fabs(rate - a.incrementColumns[2]) < 1e-9) return "the Moon's column";
  return "the Sun and planets' column";
}

// The altitude the main correction is taken on: Ha, or Ha halved with an
// artificial horizon.
double observedAngleOf(const Figures& o) {
  return at(o, horizon).name == 'A' ? at(o, halved).v : at(o, ha).v;
}

// The main correction for an apparent altitude, minutes: refraction in the
// given air, parallax and the limb's semi-diameter (the Moon's augmented),
// by the corrections' one rule.
double mainCorrectionMin(const Figures& o, double apparentDeg, ship::Limb limb) {
  const SightAlmanac& a = *o.almanac;
  ship::CorrectionInputs in;
  in.hsDeg = apparentDeg;
  // The altitude handed in is already apparent, with index error and dip taken out. Both are zero
  // here so that the rule does not apply them a second time and the result holds the main
  // correction alone.
  in.sextant.heightOfEyeM = 0;
  in.sextant.indexErrorMin = 0;
  in.sextant.temperatureC = at(o, temp).v;
  in.sextant.pressureHpa = at(o, pressure).v;
  in.sextant.limb = limb;
  in.semiDiameterDeg = a.exactSdArcmin / 60;
  in.horizontalParallaxDeg = a.exactHpArcmin / 60;
  in.augmentSemiDiameter = a.body == BodyClass::moon;
  const ship::CorrectionValues c = ship::correctAltitude(in);
  // The correction is what the rule added to the altitude, from degrees to minutes: 30.0 corrected
  // to 30.2 is +12.0'.
  return (c.hoDeg - apparentDeg) * 60;
}

// The limb brought down: the one given for the Sun and the Moon (the
// lower where none is), the centre for a planet or a star.
ship::Limb limbOf(const Figures& o) {
  const SightAlmanac& a = *o.almanac;
  if (a.body != BodyClass::sun && a.body != BodyClass::moon) return ship::Limb::centre;
  const char l = at(o, limb).name;
  return l == 'U' ? ship::Limb::upper : l == 'C' ? ship::Limb::centre : ship::Limb::lower;
}

// The body and its limb as a rule names them: "the Sun's lower limb (SD 15.8')".
std::string limbWords(const Figures& o) {
  const SightAlmanac& a = *o.almanac;
  const ship::Limb l = limbOf(o);
  // A star or planet goes by its bare name, since it has no limb to choose; only the Sun or the
  // Moon taken at its centre is described as such.
  if (l == ship::Limb::centre)
    return a.body == BodyClass::star || a.body == BodyClass::planet
               ? a.bodyName
               : "the " + a.bodyName + "'s centre";
  // The SD named here is the one before augmentation; for the Moon, mainCorrectionMin asks the
  // rule to augment it, so the limb's share of the correction can differ a little from this
  // figure.
  return "the " + a.bodyName + "'s " + (l == ship::Limb::upper ? "upper" : "lower") + " limb (SD " +
         fixed(a.exactSdArcmin, 1) + "')";
}

// The air the refraction is taken in: "the standard air", "air at 25 °C and 1020 hPa".
std::string airWords(const Figures& o) {
  // Both the temperature and the pressure must be standard; if either differs, both are named, as
  // both go into the refraction.
  if (std::fabs(at(o, temp).v - ship::standardTemperatureC) < 1e-9 &&
      std::fabs(at(o, pressure).v - ship::standardPressureHpa) < 1e-9)
    return "the standard air";
  return "air at " + fixed(at(o, temp).v, 0) + " \u00b0C and " + fixed(at(o, pressure).v, 0) +
         " hPa";
}

}  // namespace

// The UT row from the time as given: UT itself, ZT + ZD, or the watch's
// reading with its error (and its zone's ZD where it keeps zone time).
Expected expectedUt(const Figures& o) {
  Expected e;
  {
    {
      // The name on the given time chooses the rule: 'Z' for zone time, 'W' for a watch, and
      // anything else is taken as UT itself.
      const Fig& given = at(o, time);
      if (given.name == 'Z') {
        const double zt = at(o, zoneTime).v, zd = at(o, zone).v;
        // ZD is in hours, the times in seconds. The sum is not folded into one day, so the change
        // of date stays visible: ZT 72000 s (20h) with ZD +5 is 90000 s, which hourText names
        // "01h".
        e.fig = {zt + zd * 3600, 0, 0};
        e.kind = ErrorKind::arithmetic;
        // A whole ZD is written without decimals, "+5", and one with a part of an hour with two,
        // "+5.50".
        e.rule = "ZT + ZD = UT (a zone west of Greenwich is +, its UT later): ZT " + clockText(zt) +
                 ", ZD " + (zd >= 0 ? "+" : "") +
                 fixed(zd, std::fabs(zd - std::round(zd)) > 1e-9 ? 2 : 0) + ": UT " +
                 clockText(e.fig.v);
        // With ZD 0 the wrong way gives the right UT, so there is no slip to tell apart.
        if (zd != 0)
          e.alternatives.push_back({ErrorKind::timeWrongWay, {zt - zd * 3600, 0, 0}, e.rule});
      } else if (given.name == 'W') {
        const double w = at(o, watchTime).v, we = at(o, watchError).v, zd = at(o, zone).v;
        // WE is + for a fast watch, so it is subtracted: a reading of 43200 s on a watch 20 s fast
        // is 43180 s. The zone's ZD is then added as for zone time; a ZD of 0 leaves the reading
        // as UT.
        e.fig = {w - we + zd * 3600, 0, 0};
        e.kind = ErrorKind::arithmetic;
        const double error = std::fabs(we);
        e.rule = "a watch fast is taken off its reading, a watch slow added: W " + clockText(w) +
                 ", WE " + pastHourText(error) + (we >= 0 ? " fast" : " slow") +
                 (zd != 0 ? ", and its zone's ZD" : "") + ": UT " + clockText(e.fig.v);
        // Each slip turns one sign and keeps the other right. The watch 20 s fast, with its error
        // added, gives 43220 s, off by twice the error.
        if (we != 0)
          e.alternatives.push_back({ErrorKind::timeWrongWay, {w + we + zd * 3600, 0, 0}, e.rule});
        if (zd != 0)
          e.alternatives.push_back({ErrorKind::timeWrongWay, {w - we - zd * 3600, 0, 0}, e.rule});
      } else {
        e.fig = {given.v, 0, 0};
        e.rule = "UT is the time of the sight: " + clockText(e.fig.v);
      }
    }
  }
  return e;
}

// The rows of the almanac and of the main correction to Ho, applied to the
// figures before them.
Expected expectedOfAlmanac(RowName row, const Figures& o) {
  // This row must be answered first: it is worked from the time as given, while the rows below
  // start from the UT figure in `o`.
  if (row == ut) return expectedUt(o);
  Expected e;
  const SightAlmanac& a = *o.almanac;
  const double utSec = at(o, ut).v;
  // The minutes past the hour come from the UT that stands among the figures, so the increment and
  // the v and d corrections follow that UT.
  const double past = pastHour(utSec);
  const bool star = a.body == BodyClass::star;
  // Rows read off the page set the kind tableValue, and the increment and the main correction have
  // kinds of their own. Rows worked from other rows leave the kind at its default and rely on
  // their alternatives to name a slip.
  switch (row) {
    case ghaHour: {
      // hours[1] is the row of the UT's own hour, hours[0] the hour before and hours[2] the hour
      // after. For a star these hold GHA Aries, not the star's own GHA.
      e.fig = {roundToTenthMinute(a.hours[1].ghaDeg), 0, 0};
      e.kind = ErrorKind::tableValue;
      const std::string what = star ? "GHA Aries" : "GHA";
      e.rule = "the hour's " + what + " is the daily page's for " + hourText(utSec) +
               " UT: " + figText(Form::almanacAngle, e.fig);
      // The neighbouring rows are the likely misreadings. One that is not given is passed over, so
      // its value is never offered as a slip.
      for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
        if (!a.hours[k].given) continue;
        e.alternatives.push_back({ErrorKind::hourRow,
                                  {a.hours[k].ghaDeg, 0, 0},
                                  "the almanac's row is the hour of the UT, " + hourText(utSec) +
                                      ", not the hour " + (k == 0 ? "before" : "after") + ": " +
                                      what + " " + hourText(utSec) + " is " +
                                      figText(Form::almanacAngle, e.fig)});
      }
      break;
    }
    case increment: {
      const double rate = a.incrementRateDegPerHour;
      // The rate is in degrees an hour and `past` in seconds: at 15 degrees an hour, 40m 20s is
      // 2420 s and gives 10°05.0'.
      e.fig = {roundToTenthMinute(rate * past / 3600), 0, 0};
      e.kind = ErrorKind::incrementWrong;
      e.rule = "the increment is for the minutes and seconds past the hour, " + pastHourText(past) +
               ", in " + columnName(a, rate) + ": " + figText(Form::almanacAngle, e.fig);
      // The same minutes and seconds taken from another column; the column of the right rate is
      // left out, as it would give the right answer.
      for (double other : a.incrementColumns) {
        if (std::fabs(other - rate) > 1e-9)
          e.alternatives.push_back(
              {ErrorKind::incrementWrong, {other * past / 3600, 0, 0}, e.rule});
      }
      break;
    }
    case v: {
      e.fig = {roundToStep(a.vArcmin, 10), 0, 0};
      e.kind = ErrorKind::tableValue;
      e.rule = std::string("v is the daily page's") +
               (a.body == BodyClass::moon ? " for the Moon's hour, " + hourText(utSec) : "") +
               ": " + figText(Form::rate, e.fig);
      // Below 0.05' v comes to 0.0 at a tenth of a minute, where a turned sign changes nothing.
      if (std::fabs(a.vArcmin) >= 0.05)
        e.alternatives.push_back(
            {ErrorKind::vdSign,
             {-a.vArcmin, 0, 0},
             "v is + where the body's GHA gains on the increments' rate and - where it loses "
             "(Venus at times), as the page prints it: v is " +
                 figText(Form::rate, e.fig)});
      break;
    }
    case vCorrection:
    case dCorrection: {
      // One case serves both rows, which differ only in the rate they read and the letter in the
      // rule.
      const bool isV = row == vCorrection;
      const double rate = at(o, isV ? v : d).v;
      // The seconds count as well as the minutes, and the rate's sign passes through: d of -0.8 at
      // 45m 00s (2700 s) gives -0.6'.
      e.fig = {roundToStep(rate * past / 3600, 10), 0, 0};
      const std::string name = isV ? "v" : "d";
      e.rule = "the " + name + " correction is " + name + " for the minutes past the hour, " +
               pastHourText(past) + ", with " + name + "'s sign: " + name + " " +
               figText(Form::rate, {rate, 0, 0}) + " gives " + signedMinutes(e.fig.v);
      // The correction is tested, not the rate: soon after the hour even a plain v gives next to
      // nothing, as v 1.0 at 2 minutes is 0.03'.
      if (std::fabs(e.fig.v) >= 0.05)
        e.alternatives.push_back({ErrorKind::vdSign, {-e.fig.v, 0, 0}, e.rule});
      break;
    }
    case ghaAries: {
      // The sum is brought back into one circle: 350° + 15° is 5°.
      e.fig = {normalizedDeg(at(o, ghaHour).v + at(o, increment).v), 0, 0};
      e.rule = "GHA Aries is the hour's GHA Aries and the increment added: " +
               figText(Form::almanacAngle, at(o, ghaHour)) + " + " +
               figText(Form::almanacAngle, at(o, increment)) + " = " +
               figText(Form::almanacAngle, e.fig);
      // Two figures each rounded to a tenth can add up to a sum as much as 0.1' from the exact
      // angle, so the exact one is accepted too.
      e.alsoRight.push_back({a.exactGhaAriesDeg, 0, 0});
      // The slip of stopping at the hour's figure with the increment left out.
      e.alternatives.push_back({ErrorKind::incrementWrong,
                                {at(o, ghaHour).v, 0, 0},
                                "the increment is added to the hour's GHA Aries: " +
                                    figText(Form::almanacAngle, e.fig)});
      break;
    }
    case sha: {
      e.fig = {roundToTenthMinute(a.shaDeg), 0, 0};
      e.kind = ErrorKind::tableValue;
      e.rule =
          "SHA is the daily page's for " + a.bodyName + ": " + figText(Form::almanacAngle, e.fig);
      break;
    }
    case gha: {
      if (star) {
        const double aries = at(o, ghaAries).v, s = at(o, sha).v;
        e.fig = {normalizedDeg(aries + s), 0, 0};
        e.rule = "a star's GHA is GHA Aries + SHA, 360° taken off a sum above 360°: " +
                 figText(Form::almanacAngle, at(o, ghaAries)) + " + " +
                 figText(Form::almanacAngle, at(o, sha)) + " = " +
                 figText(Form::almanacAngle, e.fig);
        // SHA taken off, Aries taken off, SHA left out, and Aries left out. With Aries 100° and
        // SHA 30° the right GHA is 130°, and these give 70°, 290°, 100° and 30°.
        for (double wrong : {aries - s, s - aries, aries, s})
          e.alternatives.push_back({ErrorKind::shaAries, {normalizedDeg(wrong), 0, 0}, e.rule});
        // The wrong hour's row carried through with the right increment and SHA, so that the slip
        // is still known by its result in this row.
        for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
          if (a.hours[k].given)
            e.alternatives.push_back(
                {ErrorKind::hourRow,
                 {normalizedDeg(a.hours[k].ghaDeg + at(o, increment).v + s), 0, 0},
                 "the almanac's row is the hour of the UT, " + hourText(utSec) + ", not the hour " +
                     (k == 0 ? "before" : "after") + ": GHA is " +
                     figText(Form::almanacAngle, e.fig)});
        }
      } else {
        const double hour = at(o, ghaHour).v, inc = at(o, increment).v, vc = at(o, vCorrection).v;
        // The v correction is in minutes and the other two in degrees: 45° + 7.5° + 0.6' is
        // 52.51°.
        e.fig = {normalizedDeg(hour + inc + vc / 60), 0, 0};
        e.rule = "GHA is the hour's GHA + the increment + the v correction: " +
                 figText(Form::almanacAngle, at(o, ghaHour)) + " + " +
                 figText(Form::almanacAngle, at(o, increment)) + " " + signedMinutes(vc) + " = " +
                 figText(Form::almanacAngle, e.fig);
        // The Sun's v may be left out, as a printed almanac's hourly GHA allows.
        if (a.body == BodyClass::sun) e.alsoRight.push_back({normalizedDeg(hour + inc), 0, 0});
        // A turned sign puts GHA off by twice the correction: 52.49° in place of 52.51° for 0.6'.
        if (std::fabs(vc) >= 0.05)
          e.alternatives.push_back({ErrorKind::vdSign,
                                    {normalizedDeg(hour + inc - vc / 60), 0, 0},
                                    "the v correction takes v's sign: " + e.rule});
        for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
          if (a.hours[k].given)
            e.alternatives.push_back({ErrorKind::hourRow,
                                      {normalizedDeg(a.hours[k].ghaDeg + inc + vc / 60), 0, 0},
                                      "the almanac's row is the hour of the UT, " +
                                          hourText(utSec) + ", not the hour " +
                                          (k == 0 ? "before" : "after") + ": GHA is " +
                                          figText(Form::almanacAngle, e.fig)});
        }
      }
      // Accepted for stars and other bodies alike, since a sum of rounded parts may miss the exact
      // GHA by a little.
      e.alsoRight.push_back({a.exactGhaDeg, 0, 0});
      break;
    }
    case decHour: {
      e.fig = namedDec(roundToTenthMinute(a.hours[1].decDeg));
      e.kind = ErrorKind::tableValue;
      e.rule = star ? "a star's Dec is the daily page's: " + figText(Form::almanacNamed, e.fig)
                    : "the hour's Dec is the daily page's for " + hourText(utSec) +
                          " UT: " + figText(Form::almanacNamed, e.fig);
      for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
        // A star's Dec does not hang on the hour, so a neighbouring row is no slip for it.
        if (star || !a.hours[k].given) continue;
        e.alternatives.push_back({ErrorKind::hourRow, namedDec(a.hours[k].decDeg),
                                  "the almanac's row is the hour of the UT, " + hourText(utSec) +
                                      ", not the hour " + (k == 0 ? "before" : "after") + ": Dec " +
                                      hourText(utSec) + " is " +
                                      figText(Form::almanacNamed, e.fig)});
      }
      break;
    }
    case d: {
      // The sign of d goes with the name, not with north: + takes a southern declination further
      // south, which is why the Dec row adds the correction before it applies N or S.
      e.fig = {roundToStep(a.dArcmin, 10), 0, 0};
      e.kind = ErrorKind::tableValue;
      e.rule = std::string("d is the daily page's") +
               (a.body == BodyClass::moon ? " for the Moon's hour, " + hourText(utSec) : "") +
               ", + when the declination grows as named, - when it shrinks: " +
               figText(Form::rate, e.fig);
      if (std::fabs(a.dArcmin) >= 0.05)
        e.alternatives.push_back({ErrorKind::vdSign, {-a.dArcmin, 0, 0}, e.rule});
      break;
    }
    case dec: {
      const Fig& hour = at(o, decHour);
      auto applied = [&](const Fig& h, double correctionMin) {
        // The correction goes on the unsigned figure and the name's sign comes after, so a
        // declination may cross the equator and change its name: S 0.2' with -0.5' comes out as N
        // 0.3'.
        const double signedDeg = (h.name == 'S' ? -1 : 1) * (h.v + correctionMin / 60);
        return namedDec(signedDeg);
      };
      if (star) {
        e.fig = hour;
        e.rule = "a star's Dec is the daily page's: " + figText(Form::almanacNamed, e.fig);
      } else {
        const double dc = at(o, dCorrection).v;
        e.fig = applied(hour, dc);
        e.rule = "Dec is the hour's Dec with the d correction applied (+ as named): " +
                 figText(Form::almanacNamed, hour) + " " + signedMinutes(dc) + " = " +
                 figText(Form::almanacNamed, e.fig);
        if (std::fabs(dc) >= 0.05)
          e.alternatives.push_back({ErrorKind::vdSign, applied(hour, -dc),
                                    "the d correction takes d's sign: " + e.rule});
        // The neighbour's Dec is named afresh before the correction is applied, because near the
        // equator it may have the other name.
        for (std::size_t k : {std::size_t{0}, std::size_t{2}}) {
          if (a.hours[k].given)
            e.alternatives.push_back({ErrorKind::hourRow, applied(namedDec(a.hours[k].decDeg), dc),
                                      "the almanac's row is the hour of the UT, " +
                                          hourText(utSec) + ", not the hour " +
                                          (k == 0 ? "before" : "after") + ": Dec is " +
                                          figText(Form::almanacNamed, e.fig)});
        }
      }
      e.alsoRight.push_back(namedDec(a.exactDecDeg));
      break;
    }
    case mainCorrection: {
      // Refraction and parallax change with altitude, so with an artificial horizon the correction
      // must be taken on the halved angle, not on the doubled one.
      const double angle = observedAngleOf(o);
      const ship::Limb l = limbOf(o);
      e.fig = {roundToStep(mainCorrectionMin(o, angle, l), 10), 0, 0};
      e.kind = ErrorKind::mainCorrection;
      e.rule = "the main correction for " +
               std::string(at(o, horizon).name == 'A' ? "the halved altitude " : "Ha ") +
               degreesMinutes(angle, 1) + ", " + limbWords(o) + ", in " + airWords(o) + ", is " +
               signedMinutes(e.fig.v);
      // A centre has no opposite limb to mistake it for.
      if (l != ship::Limb::centre) {
        const ship::Limb other = l == ship::Limb::lower ? ship::Limb::upper : ship::Limb::lower;
        // The same altitude and air with the other limb: the result differs by about twice the SD,
        // some 31.6' for an SD of 15.8'.
        e.alternatives.push_back(
            {ErrorKind::wrongLimb,
             {roundToStep(mainCorrectionMin(o, angle, other), 10), 0, 0},
             std::string("the lower limb's semi-diameter is added, the upper limb's taken off; "
                         "this is the ") +
                 (l == ship::Limb::lower ? "lower" : "upper") +
                 " limb: " + signedMinutes(e.fig.v)});
      }
      break;
    }
    case ho: {
      const double angle = observedAngleOf(o);
      const double main = at(o, mainCorrection).v;
      // Worked from the main correction that stands among the figures, turned from minutes to
      // degrees: 30° with +12.0' is 30.2°.
      e.fig = {angle + main / 60, 0, 0};
      e.rule = std::string("Ho is ") + (at(o, horizon).name == 'A' ? "the halved altitude" : "Ha") +
               " with the main correction applied: " + degreesMinutes(angle, 1) + " " +
               signedMinutes(main) + " = " + figText(Form::apparentAltitude, e.fig);
      const ship::Limb l = limbOf(o);
      if (l != ship::Limb::centre) {
        const ship::Limb other = l == ship::Limb::lower ? ship::Limb::upper : ship::Limb::lower;
        const double otherMain = mainCorrectionMin(o, angle, other);
        // Only the difference between the limbs is computed and put on the standing correction, so
        // any departure in that figure is kept. With +16.2' standing, and +16.0' and -15.6'
        // computed for the two limbs, the slip is -15.4'.
        e.alternatives.push_back(
            {ErrorKind::wrongLimb,
             {angle + (main + otherMain - mainCorrectionMin(o, angle, l)) / 60, 0, 0},
             std::string("the lower limb's semi-diameter is added, the upper limb's taken off "
                         "(Ho is off by twice SD); this is the ") +
                 (l == ship::Limb::lower ? "lower" : "upper") + " limb: Ho is " +
                 figText(Form::apparentAltitude, e.fig)});
      }
      break;
    }
    // A row outside this group gets an Expected as it was constructed, with no rule and no
    // alternatives.
    default:
      break;
  }
  return e;
}

}  // namespace tabrelix::tutor::marking
