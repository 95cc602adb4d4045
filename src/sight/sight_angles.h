#pragma once

#include <string>

#include "sight/sight_inputs.h"

// One sight as signed decimal degrees, and the names that go with it.
namespace tabrelix::sight {

// Signed decimal degrees: south latitudes and declinations, west longitudes
// and a negative Ho are below zero; the GHA is never negative.
struct SightAngles {
  double latValue = 0;
  double decValue = 0;
  double hoValue = 0;
  double ghaValue = 0;
  double lonValue = 0;
};

// The one-letter names and the Ho sign, as the reduction compares them:
// latName and decName 'N' or 'S', hoSign '+' or '-', lonName 'W' or 'E'.
struct SightNames {
  char latName = 'N';
  char decName = 'N';
  char hoSign = '+';
  char lonName = 'W';
};

// The name on the other side of the equator: 'S' for 'N', 'N' for anything else.
inline char contraryName(char name) {
  return name == 'N' ? 'S' : 'N';
}

// Rewrites an exact "n" or "s" as "N" or "S"; true when the name is then N or S.
bool foldLatitudeName(std::string& name);
// Rewrites an exact "w" or "e" as "W" or "E"; true when the name is then W or E.
bool foldLongitudeName(std::string& name);
// True for the two Ho signs, "+" and "-" (never folded).
bool isAltitudeSign(const std::string& sign);

// abs(degrees + minutes / 60), negative when `negative`. Minutes are not
// limited to 0-60, and the absolute value is taken of the sum, not of its
// parts (-30 degrees 33 minutes is 29.45). A sum beyond the double range is
// held as the largest double.
double signedAngle(double degrees, double minutes, bool negative);

// The five angles of the entered sight; the names must already be folded.
// Latitude and declination are negative for "S", Ho for "-", longitude for "W".
SightAngles computeSightAngles(const SightInputs& inputs);

// The names of the entered sight as letters (a name that is not one letter,
// which the entry never lets through, becomes '?').
SightNames sightNamesOf(const SightInputs& inputs);

// Names that follow the signs of the angles alone: S for a negative latitude
// or declination, '-' for a negative Ho, W for a negative longitude. A
// convenience for callers that build sights as numbers.
SightNames namesFromSigns(const SightAngles& angles);

}  // namespace tabrelix::sight
