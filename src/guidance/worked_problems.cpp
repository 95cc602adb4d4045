/*
 * Stores the worked problems as a compact table of literals and copies one row, field by field,
 * into the inputs that sight entry uses.
 */
#include "guidance/worked_problems.h"

#include <array>

namespace tabrelix {

namespace {

// Rows are filled by position, so the order of these fields must match the columns of the table:
// latitude, declination, Ho, GHA, longitude, each as degrees then minutes, with its name or sign
// after it where it has one.
struct ProblemData {
  double latDeg, latMin;
  const char* latName;
  double decDeg, decMin;
  const char* decName;
  double hoDeg, hoMin;
  const char* hoSign;
  double ghaDeg, ghaMin, lonDeg, lonMin;
  const char* lonName;
};

constexpr std::array<ProblemData, kWorkedProblemCount> kProblems{{
    {31, 4.7, "S", 2, 21, "N", 18, 16.5, "+", 116, 37.7, 49, 35.7, "W"},
    {24, 30.9, "N", 45, 1.6, "N", 49, 49.5, "+", 190, 2.2, 147, 14.9, "W"},
    {30, 57, "S", 12, 36.8, "N", 40, 33.1, "+", 24, 53.2, 0, 8.6, "E"},
    {38, 14.8, "N", 3, 22.6, "N", 48, 39.1, "+", 56, 11.5, 31, 48.5, "W"},
    {30, 5.8, "S", 23, 23.8, "N", 14, 7.5, "+", 18, 7.6, 74, 34.5, "W"},
    {17, 1.3, "N", 19, 31.4, "N", 35, 38.9, "+", 300, 55.8, 116, 34, "E"},
    {40, 43, "N", 38, 42.7, "N", 14, 50.5, "+", 323, 57.4, 68, 30, "W"},
    {50, 55, "N", 23, 26.7, "N", 17, 14.5, "+", 121, 9.8, 30, 0, "W"},
}};

}  // namespace

SightInputs workedProblem(int number) {
  // Problem 1 is row 0. A number of 0 becomes a huge index once cast to unsigned, and 9 becomes
  // index 8, so at() throws std::out_of_range for both.
  const ProblemData& p = kProblems.at(static_cast<std::size_t>(number - 1));
  SightInputs s;
  s.latDeg = p.latDeg;
  s.latMin = p.latMin;
  s.latName = p.latName;
  s.decDeg = p.decDeg;
  s.decMin = p.decMin;
  s.decName = p.decName;
  s.hoDeg = p.hoDeg;
  s.hoMin = p.hoMin;
  s.hoSign = p.hoSign;
  s.ghaDeg = p.ghaDeg;
  s.ghaMin = p.ghaMin;
  s.lonDeg = p.lonDeg;
  s.lonMin = p.lonMin;
  s.lonName = p.lonName;
  return s;
}

}  // namespace tabrelix
