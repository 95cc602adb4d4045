#pragma once

// The program's fixed numbers. They are the values the table figures are
// computed with; every figure printed by the program depends on them exactly.
namespace tabrelix {

inline constexpr double pi = 3.141592653589793;
inline constexpr double log10e = 0.4342944819032518;    // common log = natural log x log10e
inline constexpr double degreesPerRadian = 180.0 / pi;  // 57.29577951308232
inline constexpr double radiansPerDegree = pi / 180.0;  // 0.017453292519943295
inline constexpr int screenRows = 30;
inline constexpr int screenColumns = 80;

}  // namespace tabrelix
