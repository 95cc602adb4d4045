#pragma once

#include "almanac/almanac.h"
#include "tutor/sight_almanac.h"

// The almanac's figures of a student's sight for the marking
// (tutor/marking): the daily page of the sight's UT date (its hourly rows, v
// and d, SHA, SD and HP, as the student reads them) and the body's exact
// place at the instant. In the kit so that every companion that marks or
// writes a working from the sextant (check, the drill's key) looks them up
// alike.
namespace tabrelix::cli {

// The lookup the marking calls for the figures of a body at a UTC instant,
// over `almanac` (which must outlive it); each day's page is worked once.
tutor::AlmanacLookup sightFigures(const tabrelix::almanac::Almanac& almanac);

}  // namespace tabrelix::cli
