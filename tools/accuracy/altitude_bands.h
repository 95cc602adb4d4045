#pragma once

#include <array>
#include <string>

// The bands of exact altitude in which the accuracy is reported.
namespace tabrelix::accuracy {

struct AltitudeBand {
  double from = 0;  // degrees, included
  double to = 0;    // degrees, excluded (the last band includes 90)
};

inline constexpr int kBandCount = 7;
inline constexpr std::array<AltitudeBand, kBandCount> kAltitudeBands{
    {{0, 30}, {30, 60}, {60, 70}, {70, 80}, {80, 85}, {85, 88}, {88, 90}}};

// An exact altitude (degrees) as the bands judge it: to 1e-9 degree, so that
// a triangle whose altitude is mathematically a band edge (on the meridian,
// say 30 exactly) is not pushed below the edge by the last bit of a double.
double judgedAltitude(double altitude);

// The band of a judged altitude above 0 and at most 90: the band whose lower
// edge it has reached (30 belongs to 30-60). -1 for 0 and below, or above 90.
int bandOf(double judged);

// "0-30", "88-90", ...
std::string bandLabel(int band);

}  // namespace tabrelix::accuracy
