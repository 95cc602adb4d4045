#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A student's working of one sight, as a file of rows: one row a line, each
// named as the work form names it, then its value in the student's own
// notation. The givens come first (the time, the body, the DR, the sextant
// and the air; or Ho, GHA and Dec given directly), then whatever rows the
// student wrote. Rows may be left out and come in any order; a row written
// twice is a fault. Pure: no I/O, no state.
//
//   # tabrelix check: worked problem 1
//   DR Lat   31 04.7 S
//   DR Lon   49°35.7'W
//   Ho       18 16.5
//   GHA      116 37.7
//   Dec      2 21.0 N
//   LHA      67
//   b        ...      A  8255      Zn  112.1      intercept  3.2 T
namespace tabrelix::tutor {

// Every row a working may hold, in the order of the work form.
enum class RowName {
  // the givens
  date,
  time,  // UT of the sight, or the zone time or the watch's reading below
  zoneTime,
  zone,
  watchTime,
  watchError,
  body,
  drLat,
  drLon,
  hs,
  indexError,  // IE: on the arc positive, as the sextant's owner states it
  eye,
  temp,
  pressure,
  limb,
  horizon,
  // the student's: the time and the almanac
  ut,
  ghaHour,
  increment,
  v,
  vCorrection,
  sha,
  ghaAries,
  gha,
  decHour,
  d,
  dCorrection,
  dec,
  // the student's: Hs to Ho
  indexCorrection,  // IC: the sign that is applied to Hs
  dip,
  ha,
  halved,  // the artificial horizon's Ha halved
  mainCorrection,
  ho,
  // the student's: the reduction
  apLat,
  apLon,
  lha,
  t,
  b,
  logA,
  logC,
  zPrime,
  dPlusB,
  logB,
  logD,
  logAPlusB,
  hc,
  logCPlusD,
  zSecond,
  z,
  zn,
  intercept,
};

inline constexpr int kRowNameCount = static_cast<int>(RowName::intercept) + 1;

// The row's name as the work form and the working file write it ("AP Lat",
// "Z'", "A+B").
std::string_view rowLabel(RowName name);

// A row's value as read: a number (an angle in degrees, a logarithm in
// table units, minutes for the index error, dip and corrections, metres for
// the eye, NM for the intercept and the short horizon's distance, seconds
// from midnight for a time of day and for a watch's error, the midnight's
// UtcSeconds for the date, hours for the zone description) with the letters
// written beside it. Words (the body, the limb) are kept as text in `text`.
struct RowValue {
  double number = 0;
  char name = 0;  // N or S (a latitude, Dec, b, d+b, Z', Z", Z), E or W (a longitude), T or A
  char side = 0;  // E or W after Z or t
  bool signWritten = false;  // a '+' or '-' was written (v, d, Hc, corrections)
  std::string text;          // the value as written, blanks trimmed
};

// One row of the file: its name, its line (1 up) and its value.
struct Row {
  RowName name{};
  int line = 0;
  RowValue value;
};

// A line that could not be read: its number (1 up) and what is wrong, with
// what was expected.
struct WorkingFault {
  int line = 0;
  std::string message;
};

// The whole file: its rows in the order written, and its faults.
struct Working {
  std::vector<Row> rows;
  std::vector<WorkingFault> faults;

  // The row of that name, or none.
  const Row* find(RowName name) const;
};

// The most faults kept: a file that is no working stops being read there.
inline constexpr std::size_t kWorkingFaultsKept = 20;

// Reads a working from the file's text: '#' starts a comment, blank lines
// are skipped, a name is matched in any case but for the letters whose case
// is their meaning (b and B, d and D), and "=", ":" or "," may follow it.
Working readWorking(std::string_view text);

// The working of one row as the file writes it ("Dec       2 21.0 N"), for
// the writers of a blank working.
std::string workingLine(RowName name, std::string_view value);

}  // namespace tabrelix::tutor
