#pragma once

#include "cli/book/book_pages.h"

// The increments and corrections: a page for each minute of time, its
// seconds down the side, the increment of GHA for the Sun and planets
// (15°00' an hour), for Aries (15°02.46') and for the Moon (14°19') in the
// almanac's adopted rates (almanac/body_figures), and beside them the v or d
// correction for every 0.1' of v or d from 0.0 to 19.9, for the first and
// the second half of the minute (worked at its quarter and three quarters,
// so that the correction is never more than v/240 from the exact one: the
// Moon's v of 16' would be 0.13' out at the minute's end with one figure).
namespace tabrelix::cli::book {

inline constexpr int kIncrementPageSizes = 2;  // the pages' own type size

// The increments page of minute `minute` (0 to 59).
BookPage incrementsPage(int minute);

// The increment, minutes of arc, for `seconds` of time at the adopted
// hourly rate `rateDegPerHour`; and the v or d correction for `seconds`.
double incrementArcmin(double rateDegPerHour, double seconds);
double correctionArcmin(double vArcminPerHour, double seconds);

// The seconds of time a half-minute's correction is worked for: the
// quarter of the minute for 0 to 29 s, three quarters for 30 to 59 s.
double correctionSeconds(int minute, int second);

}  // namespace tabrelix::cli::book
