#pragma once

#include <string>

#include "drill/practice_sights.h"
#include "tutor/sight_almanac.h"

// A drill written out: the student's sheet (a sight log in the log's own
// columns), a blank working of each sight for `tabrelix check`, and the key
// (the true position, and the whole right working of every sight from the
// DR). Only the key holds the truth.
namespace tabrelix::cli::drill {

// The sheet: the sight log of the drill, its DR at the fix's time.
std::string sheetText(const tabrelix::drill::Drill& drill);

// The blank working of sight `index` (0 up): its givens, as `tabrelix
// check` reads them, the DR at the sight's time, and the rows to work.
std::string blankWorkingText(const tabrelix::drill::Drill& drill, std::size_t index);

// The givens the key's right working of a sight is worked from, as a
// working's rows: the DR (or the point the AP is chosen near), Ho, GHA and
// Dec, each as the working writes it.
std::string reductionGivens(const tabrelix::ship::GeoPoint& from, double hoDeg, double ghaDeg,
                            double decDeg);

// The key: the lines `tabrelix drill --grade` reads, and for a teacher the
// truth, the DR's error, every sight's exact figures, and its whole right
// working from the DR at its time as `tabrelix check` works it with the
// almanac's figures `lookup` gives (the UT, the almanac's rows, Hs to Ho,
// the reduction); the sight's Ho, GHA and Dec in the grade's lines are that
// working's.
std::string keyText(const tabrelix::drill::Drill& drill,
                    const tabrelix::tutor::AlmanacLookup& lookup);

}  // namespace tabrelix::cli::drill
