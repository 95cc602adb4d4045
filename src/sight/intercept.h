#pragma once

#include "sight/reduction.h"

// The end of a reduction: the intercept, the estimated position on the line
// of position (LOP EP), how far that point lies off the circle of equal
// altitude, and a check of Hc and Zn by direct spherical trigonometry at the
// same assumed position. Pure: no I/O, no state.
namespace tabrelix::sight {

struct InterceptValues {
  double intercept = 0;   // Hc - Ho, degrees: negative toward the body
  bool toward = false;    // Ho strictly above Hc ("Toward"), else "Away"
  double lopBearing = 0;  // Zn + 180, brought below 360 (degrees)
  double epLat = 0;       // LOP EP latitude, S negative (degrees)
  char epLatName = 'N';
  double epLon = 0;  // LOP EP longitude, W negative, -180 to 180 (degrees)
  char epLonName = 'E';
  double gpLon = 0;           // longitude of the body's geographical position, W negative
  double lopToBodyError = 0;  // Ho less the body's altitude at the EP (degrees)
  double checkHc = 0;         // altitude by the direct formula, unrounded (degrees)
  double checkZ = 0;          // azimuth angle by the direct formula (degrees)
  char checkName = 'N';
  char checkSide = 'W';
  double checkZn = 0;  // true azimuth by the direct formula (degrees)
};

// Hc and Zn by direct spherical trigonometry at an assumed position, as the
// form's Verify row gives them: the exact figures the tables' Hc and Zn are
// set against.
struct DirectCheck {
  double hc = 0;  // altitude, unrounded (degrees)
  double z = 0;   // azimuth angle (degrees)
  char name = 'N';
  char side = 'W';
  double zn = 0;  // true azimuth (degrees)
};

// The direct check at the AP `p` (its latitude and name, the LHA worked,
// the declination's size) of a body whose declination is named `decName`.
DirectCheck checkDirectly(const AssumedPosition& p, char decName);

// Intercept, LOP EP, LOP-to-body error and the direct check for a reduction
// made by reduceSight from the same angles and names. Every figure is finite
// for finite angles.
InterceptValues finishReduction(const SightAngles& angles, const SightNames& names,
                                const ReductionValues& reduction);

}  // namespace tabrelix::sight
