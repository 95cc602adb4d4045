#pragma once

#include <string>
#include <vector>

#include "tutor/marking_figures.h"

// Where the tables' method is weak for one sight: the right working's Zn
// (and Hc) set against the exact figures by direct trigonometry from the
// same AP, Dec and LHA, so that a figure the tables give coarsely is said
// to be coarse. Pure: no I/O.
namespace tabrelix::tutor::marking {

// How far the tables' Zn may lie from the exact one before the note is
// given, degrees. Worked by the tables' rules, Z' and Z" are each read to
// 0.1°, so that Zn lies within about 0.2° of the exact azimuth wherever
// Table II's logarithms change briskly; near the meridian they change so
// slowly that Z" may be a degree or more out. 0.5° stands clear of the
// rounding and is about what a plotter's protractor shows.
inline constexpr double kZnWeakDeg = 0.5;

// How far the tables' Hc may lie from the exact one before the note is
// given, minutes of arc: Hc is taken to the whole minute (0.5') from the
// logarithms' last place (a further 0.2' or so near the horizon).
inline constexpr double kHcWeakMin = 1.2;

// The notes, in the navigator's words, on the right working `right` (its
// AP Lat, Dec, LHA, Hc and Zn): none where the tables' figures stand within
// the bounds above of the exact ones.
std::vector<std::string> methodWeaknessNotes(const Figures& right);

}  // namespace tabrelix::tutor::marking
