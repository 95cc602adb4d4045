/*
 * Turns an angle into text by first looking up the shape of its style, then adding sign, degrees
 * and minutes from left to right. The same number of decimals goes into the split and into reading
 * the minutes, so both work at the precision that is printed.
 */
#include "core/angle_format.h"

#include "core/angles.h"
#include "core/number_format.h"
#include "core/screen.h"

namespace tabrelix {

namespace {

struct StyleShape {
  bool signPosition;
  const char* degreesPicture;
  bool marks;  // degree sign and minute mark
  bool tenths;
};

StyleShape shapeOf(AngleStyle style) {
  switch (style) {
    case AngleStyle::signedDeg3Tenths:
      return {true, "###", true, true};
    case AngleStyle::deg3Tenths:
      return {false, "###", true, true};
    case AngleStyle::deg3Whole:
      return {false, "###", true, false};
    case AngleStyle::signedDeg2Tenths:
      return {true, "##", true, true};
    case AngleStyle::deg2Tenths:
      return {false, "##", true, true};
    case AngleStyle::deg2Whole:
      return {false, "##", true, false};
    case AngleStyle::tableAngle:
      return {true, "### ", false, true};
  }
  return {false, "###", true, true};
}

// The tenths threshold is the single-precision 9.95 the minutes test uses.
constexpr double kTenthsThreshold = static_cast<double>(9.95f);

}  // namespace

std::string formatAngle(double value, AngleStyle style) {
  const StyleShape shape = shapeOf(style);
  std::string out;
  // The sign comes from the value itself, as -0.5 has 0 whole degrees, which could not carry it.
  if (shape.signPosition) out += value < 0 ? "-" : " ";
  const int decimals = shape.tenths ? 1 : 0;
  const DegreesAndMinutes dm = splitDegreesMinutes(value, decimals);
  const double m = dm.minutes(decimals);
  out += pictureFormat(shape.degreesPicture, dm.degrees);
  if (shape.marks) out += kDegree;
  if (shape.tenths) {
    // From 9.95 on, one decimal rounds to 10.0 and needs both places; below that, a fixed zero
    // fills the first, as in 07.5. The single-precision threshold lies just under 9.95, so a
    // double 9.95 passes.
    out += pictureFormat(m >= kTenthsThreshold ? "##.#" : "0#.#", m);
  } else {
    out += pictureFormat(m >= 9.5 ? "##" : "0#", m);
  }
  if (shape.marks) out += "'";
  return out;
}

}  // namespace tabrelix
