#pragma once

// How good a line of position from Tables I and II is, where it is used:
// the tables' own error in Hc and Zn at the sight's altitude, as the
// project's accuracy statement measures it over every whole-degree triangle
// (doc/accuracy-statement.txt, the RMS of each altitude band), and the
// straight line's departure from the circle of equal altitude it stands for,
// at the fix. These are what a line is worth beyond the sextant's own error,
// so that the fix counts a weak line for less and its ellipse covers the
// truth where the method is weak. Pure: no I/O, no state.
namespace tabrelix::fix {

// The RMS error of the tables' Hc (minutes of arc, that is NM) and Zn
// (degrees) at an altitude, with interpolation on or off.
// Source: doc/accuracy-statement.txt, the bands 0-30, 30-60, 60-70, 70-80,
// 80-85, 85-88 and 88-90 degrees (RMS columns); an altitude below 0 is
// taken in the lowest band.
double tablesHcRmsNm(double altitudeDeg, bool interpolation);
double tablesZnRmsDeg(double altitudeDeg, bool interpolation);

// What a line from the tables is worth, NM.
struct LineError {
  double hcNm = 0;         // the tables' Hc (RMS of its band)
  double azimuthNm = 0;    // the tables' Zn turning the line, at the fix's distance along it
  double departureNm = 0;  // the straight line's distance from its circle at the fix
  // The three taken together (as independent errors).
  double totalNm() const;
};

// The error of a line of observed altitude `hoDeg` whose intercept point
// (where it touches its circle) lies `alongNm` along it from the fix. A
// circle of zenith distance z has a radius of curvature of tan z (times
// 3437.75 NM a radian) on the Earth, so its tangent stands off it by about
// along^2 / (2 x that radius) at `alongNm` from where it touches.
LineError tableLineError(double hoDeg, double alongNm, bool interpolation);

}  // namespace tabrelix::fix
