/*
 * Turns the entered degrees, minutes and name letters of a sight into signed decimal angles and
 * one-character names. Names must be folded first, because the sign tests match upper case only: a
 * latitude named "s" would come out north.
 */
#include "sight/sight_angles.h"

#include <cmath>

#include "core/numeric.h"

namespace tabrelix::sight {

namespace {
char letterOf(const std::string& name) {
  return name.size() == 1 ? name[0] : '?';
}
}  // namespace

bool foldLatitudeName(std::string& name) {
  if (name == "n") name = "N";
  if (name == "s") name = "S";
  return name == "N" || name == "S";
}

bool foldLongitudeName(std::string& name) {
  if (name == "w") name = "W";
  if (name == "e") name = "E";
  return name == "W" || name == "E";
}

bool isAltitudeSign(const std::string& sign) {
  return sign == "+" || sign == "-";
}

// The sign comes from the flag alone: 15 degrees 22 minutes flagged negative gives about -15.367.
double signedAngle(double degrees, double minutes, bool negative) {
  const double magnitude = std::fabs(held(degrees + minutes / 60));
  return negative ? -magnitude : magnitude;
}

SightAngles computeSightAngles(const SightInputs& in) {
  SightAngles a;
  a.latValue = signedAngle(in.latDeg, in.latMin, in.latName == "S");
  a.decValue = signedAngle(in.decDeg, in.decMin, in.decName == "S");
  a.hoValue = signedAngle(in.hoDeg, in.hoMin, in.hoSign == "-");
  a.ghaValue = signedAngle(in.ghaDeg, in.ghaMin, false);
  a.lonValue = signedAngle(in.lonDeg, in.lonMin, in.lonName == "W");
  return a;
}

SightNames sightNamesOf(const SightInputs& in) {
  return {letterOf(in.latName), letterOf(in.decName), letterOf(in.hoSign), letterOf(in.lonName)};
}

// Zero takes N, + or E, even the -0.0 that signedAngle returns for 0 degrees S, since -0.0 < 0 is
// false.
SightNames namesFromSigns(const SightAngles& a) {
  return {a.latValue < 0 ? 'S' : 'N', a.decValue < 0 ? 'S' : 'N', a.hoValue < 0 ? '-' : '+',
          a.lonValue < 0 ? 'W' : 'E'};
}

}  // namespace tabrelix::sight
