#pragma once

#include <string>
#include <vector>

// The text of every table page, line for line as the listing shows it: the
// heading lines, one line per row and the footer lines. The console's
// listing paces these same lines onto the screen, and a printed book sets
// them as they are, so no figure is ever formatted twice.
//
// Lines are at most 80 bytes of code page 437 (the degree sign and the
// arrows are single bytes, see core/screen.h), trailing blanks trimmed.
namespace tabrelix {

// The page layout chosen on the tables menu.
struct PageStyle {
  bool sixthEdition = true;   // the 6th (newer) edition's layout; false: the 5th
  bool extraDecimal = false;  // one more decimal in the logarithmic columns
};

struct PageText {
  std::vector<std::string> heading;  // above the rows, top line first
  std::vector<std::string> rows;     // in the order listed
  std::vector<std::string> footer;   // below the rows (none in the 5th edition)
};

// The latitudes of the two parts of Table I, whole degrees.
struct LatitudeRange {
  int first = 0;
  int last = 0;
};
inline constexpr LatitudeRange kTableILatitudes{0, 65};
inline constexpr LatitudeRange kTableIALatitudes{66, 90};

// A Table I or I-A page for the page angle t (whole degrees 0 to 89, see
// pageMeridianAngle): 3 heading lines, one row per latitude of `latitudes`,
// and in the 6th edition one footer line with the two other angles served.
PageText tableIPageText(double pageAngle, LatitudeRange latitudes, PageStyle style);

// Table II page n (whole degrees 0 to 89): 4 heading lines, the 61 minute
// rows 0 to 60, and in the 6th edition one footer line with the lower label.
PageText tableIIPageText(double n, PageStyle style);

}  // namespace tabrelix
