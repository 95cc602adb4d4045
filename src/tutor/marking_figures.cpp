/*
 * Writes a row's figure as text and decides whether a written figure agrees with the expected one,
 * both by the row's Form. figText picks the layout and leans on degreesMinutes, fixed, clockText
 * and withName for the pieces. sameFigure takes the gap from distanceOf, holds it against
 * toleranceOf, then compares the letters. Nothing here keeps state, so the functions may be called
 * in any order.
 */
#include "tutor/marking_figures.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"

namespace tabrelix::tutor::marking {

// Degrees and minutes as the working file writes them: "33 02.1", "67".
std::string degreesMinutes(double degrees, int minuteDecimals) {
  const double scale = minuteDecimals == 0 ? 60 : 600;
  // The rounding is done in the smallest unit written, before degrees and minutes are parted, so
  // that minutes can't come out as 60: 32.9995° is 19799.7 tenths, rounds to 19800 and gives "33
  // 00.0", not "32 60.0".
  const double units = std::round(std::fabs(degrees) * scale);
  const double whole = std::floor(units / scale);
  const double minutes = (units - whole * scale) / (scale / 60);
  char text[40];
  if (minuteDecimals == 0) {
    std::snprintf(text, sizeof text, "%.0f %02.0f", whole, minutes);
  } else {
    std::snprintf(text, sizeof text, "%.0f %04.1f", whole, minutes);
  }
  // The minus is put on by hand because the split works on the magnitude; a negative that rounds
  // to nothing is written without it.
  return (degrees < 0 && units > 0 ? "-" : "") + std::string(text);
}

std::string fixed(double x, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

// A time of day as the working writes it, "09:42:17" (a time past
// midnight or before it taken round the clock).
std::string clockText(double seconds) {
  // Seconds are rounded before the day is taken off, so 86399.6 becomes 86400 and then 00:00:00,
  // never 24:00:00.
  double s = std::fmod(std::round(seconds), 86400.0);
  if (s < 0) s += 86400.0;
  const int whole = static_cast<int>(s);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::string withName(std::string text, char name) {
  if (name) text += std::string(" ") + name;
  return text;
}

// A figure as the working file writes it.
std::string figText(Form form, const Fig& f) {
  switch (form) {
    case Form::wholeDegreesNamed:
      return withName(fixed(f.v, 0), f.name);
    case Form::longitude:
      return withName(degreesMinutes(f.v, 1), f.name);
    case Form::wholeDegrees:
      // An angle within 0.05' of a whole degree is written bare, as "67"; one further off shows
      // its minutes, so that the difference can be seen.
      return std::fabs(f.v * 60 - std::round(f.v) * 60) < 0.05 ? fixed(std::round(f.v), 0)
                                                               : degreesMinutes(f.v, 1);
    case Form::meridian:
      return withName(fixed(f.v, std::fabs(f.v - std::round(f.v)) > 1e-9 ? 1 : 0), f.side);
    case Form::tenthMinuteNamed:
      return withName(degreesMinutes(f.v, 1), f.name);
    case Form::logarithm:
      return fixed(f.v, 0);
    case Form::tenthDegreeNamed:
      return withName(fixed(f.v, 1), f.name);
    case Form::altitude: {
      // Minutes that are whole but for floating-point noise are written without a decimal, "18
      // 16"; an interpolated altitude keeps its tenth, "18 16.3".
      const bool whole = std::fabs(f.v * 60 - std::round(f.v * 60)) < 1e-6;
      return degreesMinutes(f.v, whole ? 0 : 1);
    }
    case Form::azimuthAngle:
      return std::string(f.name ? std::string(1, f.name) + " " : "") + fixed(f.v, 1) +
             (f.side ? std::string(" ") + f.side : "");
    case Form::bearing:
      return fixed(f.v, 1);
    case Form::intercept:
      return withName(fixed(f.v, 1), f.name);
    case Form::minutes:
      // Zero gets no plus here, while a rate below writes "+0.0".
      return (f.v > 0 ? "+" : "") + fixed(f.v, 1);
    case Form::apparentAltitude:
      return degreesMinutes(f.v, 1);
    case Form::clock:
      return clockText(f.v);
    case Form::almanacAngle:
      return degreesMinutes(normalizedDeg(f.v), 1);
    case Form::almanacNamed:
      return withName(degreesMinutes(f.v, 1), f.name);
    case Form::rate:
      return (f.v >= 0 ? "+" : "") + fixed(f.v, 1);
  }
  return {};
}

// The tolerance of a row's comparison: the last place the form writes.
double toleranceOf(Form form) {
  switch (form) {
    case Form::wholeDegreesNamed:
    case Form::wholeDegrees:
      // Half a tenth of a minute, in degrees: 0.5 / 600 is 0.05'.
      return 0.5 / 600;
    case Form::longitude:
    case Form::tenthMinuteNamed:
    case Form::altitude:
      return 0.05 / 60 + 1e-9;
    case Form::meridian:
      return 0.05;
    case Form::logarithm:
      return 0.5;
    case Form::tenthDegreeNamed:
    case Form::azimuthAngle:
    case Form::bearing:
    case Form::intercept:
      return 0.05 + 1e-9;
    case Form::minutes:
      return kCorrectionBandMin + 1e-9;
    case Form::apparentAltitude:
    case Form::almanacAngle:
    case Form::almanacNamed:
      // The band is in minutes and these figures are in degrees, hence the division by 60; the
      // added 1e-9 keeps a figure just on the edge from failing by floating-point error.
      return kCorrectionBandMin / 60 + 1e-9;
    case Form::clock:
      return 0.5;
    case Form::rate:
      return 0.1 + 1e-9;
  }
  return 0;
}

// How far a written figure is from the expected one: round the clock for a
// time, round the circle for an hour angle.
double distanceOf(Form form, double written, double expected) {
  if (form == Form::clock) {
    const double d = std::fmod(written - expected, 86400.0);
    // Whole days are taken off to the nearest, so times either side of midnight are close:
    // 23:59:58 against 00:00:01 differs by 86397 s, which becomes 3 s.
    return std::fabs(d - 86400.0 * std::round(d / 86400.0));
  }
  if (form == Form::almanacAngle) return std::fabs(angleDifferenceDeg(written, expected));
  return std::fabs(written - expected);
}

bool sameFigure(Form form, const Fig& written, const Fig& expected) {
  if (distanceOf(form, written.v, expected.v) > toleranceOf(form)) return false;
  // A letter is asked for only where the expected figure has one; otherwise whatever letter the
  // student wrote is let pass.
  if (expected.name && written.name != expected.name) return false;
  if (expected.side && written.side != expected.side) return false;
  return true;
}

// A figure with no letter counts as north, and in signedLon as east.
double signedLat(const Fig& f) {
  return f.name == 'S' ? -f.v : f.v;
}
double signedLon(const Fig& f) {
  return f.name == 'W' ? -f.v : f.v;
}
char flipped(char name) {
  switch (name) {
    case 'N':
      return 'S';
    case 'S':
      return 'N';
    case 'E':
      return 'W';
    case 'W':
      return 'E';
    case 'T':
      return 'A';
    case 'A':
      return 'T';
  }
  // Any other letter, and no letter at all, gives N.
  return 'N';
}

std::string deg(double x) {
  return fixed(x, std::fabs(x - std::round(x)) > 1e-9 ? 1 : 0) + "\u00b0";
}

}  // namespace tabrelix::tutor::marking
