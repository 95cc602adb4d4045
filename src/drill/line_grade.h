#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "core/result.h"
#include "drill/drill_key.h"
#include "fix/ap_lines.h"
#include "ship/dead_reckoning.h"

// A student's lines of position graded against the key: each line set
// beside the key's right working from the student's own AP (so that an AP
// chosen otherwise than the key's is no fault), the lines run to the fix time along
// the key's course and speed and crossed by the fix's least squares, and
// that fix measured from the truth. Pure: no I/O.
namespace tabrelix::drill {

// The right working of a sight from an AP, as the key works it.
struct RightLine {
  ship::GeoPoint ap;  // the tables' AP nearest the one chosen
  double hcDeg = 0, znDeg = 0;
  double interceptNm = 0;  // toward positive
};

// One line as the student worked it, and the right one beside it.
struct StudentLine {
  std::size_t sight = 0;  // the key's sight it is of (0 up): see sightOf
  ship::GeoPoint ap;
  double znDeg = 0;
  double interceptNm = 0;              // toward the body positive
  std::optional<double> hoDeg, hcDeg;  // when the student wrote them
  RightLine right;                     // the key's working from the student's AP
};

// How far a student's figure may stand from the right one before the line
// is said to disagree with the key. Ho gets the almanac's band (a printed
// almanac rounds to 0.1', its hourly Sun GHA ignores v) with the row's own
// rounding; Hc half the tables' minute, so that an Hc interpolated to tenths
// is no fault; the line the Ho's band and the intercept's tenth; Zn the
// tables' tenth of a degree with its rounding, well inside a quadrant rule
// misapplied (a degree and more).
inline constexpr double hoToleranceMin = 0.3;
inline constexpr double hcToleranceMin = 0.5;
inline constexpr double lineToleranceNm = 0.5;
inline constexpr double znToleranceDeg = 0.5;

// A student's line beside the right one.
struct LineMark {
  std::size_t sight = 0;
  RightLine right;  // the key's working from the student's AP
  double rightHoDeg = 0;
  bool apAsTheTables = true;  // the student's AP is one the tables are entered at
  // The student's against it.
  double lineOffNm = 0;  // from the student's intercept point to the right line, toward
                         // the body positive: how far the line is drawn from where it belongs
  double znOffDeg = 0;   // the student's Zn less the right one, -180 to 180
  std::optional<double> hoOffMin, hcOffMin;  // the student's less the right, when written
  bool lineOff = false, znOff = false, hoOff = false, hcOff = false;  // beyond the tolerances
  bool agrees() const { return !lineOff && !znOff && !hoOff && !hcOff && apAsTheTables; }
};

struct LinesGrade {
  std::vector<LineMark> lines;         // in the order given
  std::optional<fix::ApLinesFix> fix;  // the student's lines crossed at the fix time: none for
                                       // one line, or lines that do not cut
  Grade grade;                         // of that fix (not passed without one)
};

// The key's sight (0 up) of that body (any case) at that time (to the
// second); a failure that says which sights the key has.
Result<std::size_t> sightOf(const KeyTruth& key, std::string_view body,
                            almanac::UtcSeconds timeSec);

// The student's `lines` graded against `key` with the pass mark `passNm`; a
// failure when the key holds no run or no sights to grade lines by.
Result<LinesGrade> gradeLines(const KeyTruth& key, std::span<const StudentLine> lines,
                              double passNm);

}  // namespace tabrelix::drill
