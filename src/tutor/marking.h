#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "tutor/sight_almanac.h"
#include "tutor/working.h"

// A student's working of one sight marked row by row, as a teacher marks a
// work form: each row the student wrote is right, wrong (the rule broken,
// in the navigator's words, with the value it gives), or right from the
// student's own rows (it follows by the rules from the rows before it, so
// one slip does not turn every later row red). Table entries are exact: a
// student's entry is the printed table's value or is wrong. Pure: no I/O.
namespace tabrelix::tutor {

// The fault a wrong row shows, each a slip students make.
enum class ErrorKind {
  none,
  apLatitude,       // the AP latitude not the whole degree nearest the DR
  apLongitude,      // the AP longitude not the one that makes LHA whole near the DR
  lhaSign,          // LHA = GHA + W (or - E)
  carrySlip,        // 60' taken as 100' or forgotten: a degree out
  quadrantName,     // b or Z' misnamed for the LHA's quadrant
  neighbourEntry,   // the value from the neighbouring row or column of the same page
  digitsSwapped,    // two digits swapped: 8525 for 8255
  tableValue,       // not the printed table's value
  sameContrary,     // d+b (or Z) added where subtracted, or named the wrong way
  zSecondContrary,  // Z" not named contrary to d+b when d+b > 90
  hcSign,           // Hc's sign not by d+b's name against the latitude's
  znRule,           // Zn from Z by the wrong quadrant's rule
  towardAway,       // Toward and Away reversed
  arithmetic,       // a sum or a difference worked wrong
  icAsIe,           // the index correction taken as the index error (Ha off by twice IE)
  timeWrongWay,     // the watch error or the zone description applied the wrong way
  hourRow,          // the almanac's hour row one hour out
  vdSign,           // v or d (or its correction) of the wrong sign
  shaAries,         // SHA and GHA Aries confused: subtracted, or SHA left out
  incrementWrong,   // the increment not for the minutes and seconds, or from another column
  wrongLimb,        // the wrong limb: Ho off by twice the semi-diameter
  dipRule,          // dip applied the wrong way, or missed
  mainCorrection,   // the main correction not the tables' for Ha
};

// The words of a kind in the catalogue ("b and Z' named by the LHA's quadrant").
std::string_view errorKindText(ErrorKind kind);

enum class Mark {
  right,
  wrong,
  rightFromOwnRows,
};

// One row the student wrote, marked.
struct MarkedRow {
  RowName name{};
  int line = 0;
  std::string written;  // as the student wrote it
  Mark mark = Mark::right;
  ErrorKind kind = ErrorKind::none;
  std::string rule;       // for a wrong row: the rule broken, with the value it gives
  std::string rightText;  // the value of the right working, as the form writes it
};

// The whole working marked: the rows in the form's order, the first fault,
// the rules broken, what the right working gives, and the notes of gross
// sense (an intercept over 30 NM, an AP far from the DR).
struct Marking {
  std::vector<MarkedRow> rows;
  std::optional<std::size_t> firstFault;  // index into rows
  int rulesBroken = 0;
  double interceptNm = 0;  // of the right working
  bool toward = false;
  double zn = 0;
  std::vector<std::string> notes;
};

// The band of the almanac's rows and of Hs to Ho, minutes of arc: a row
// within it of the right working's (or of the exact figure) is right. A
// printed almanac rounds its figures to 0.1' and adjusts the Sun's hourly
// GHA so that its v may be left out; worked its way, a sight's GHA, Dec and
// Ho fall within 0.17', 0.13' and 0.19' of the exact ones (the largest over
// 600 random sights of every kind of body, tests/cli/check/almanac_band_test).
inline constexpr double kAlmanacBandMin = 0.2;

// Marks a working read by readWorking. Where the working gives the date, a
// time (UT; a zone time and its ZD; a watch's reading and its error), the
// body, and `lookup` is given, the almanac's rows are worked from it: UT,
// the hour's GHA and Dec, the increment, v and d with their corrections,
// SHA and GHA Aries, GHA and Dec; with Hs too, the main correction and Ho.
// A working that does not give what the reduction starts from (the DR, and
// Ho, GHA and Dec or what they are worked from) is a Failure that names
// what is missing; so is a body or a date the almanac cannot give.
Result<Marking> markWorking(const Working& working, const AlmanacLookup& lookup = {});

// Every row the working's givens lead to (the time, the almanac, Hs to Ho,
// then the reduction's AP Lat to the intercept) worked by the rules, each
// value as the file writes it: the student's row where the working has one,
// every other row from the rows before it. From the givens alone it is the
// right working, what a key holds.
Result<std::vector<std::pair<RowName, std::string>>> workedRows(const Working& working,
                                                                const AlmanacLookup& lookup = {});

// The notes on the right working from the working's givens where the
// tables' method is weak: its Zn (or Hc) far from the exact one by direct
// trigonometry from the same AP, Dec and LHA. markWorking gives them among
// its notes; a key gives them beside its right working.
Result<std::vector<std::string>> weakMethodNotes(const Working& working,
                                                 const AlmanacLookup& lookup = {});

}  // namespace tabrelix::tutor
