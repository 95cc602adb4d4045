#pragma once

#include "cli/fix/fix_run.h"
#include "core/result.h"
#include "nmea/fix_feed.h"

// The fix of a run as the NMEA engine carries it (nmea/fix_feed.h): its
// place, time, ellipse and the log's track.
namespace tabrelix::cli::fix {

// The fix to send, or why the run has none to send: only a fix of two or
// more lines is a position a plotter may show (one line's point nearest the
// DR is not).
Result<tabrelix::nmea::FixToFeed> fixToFeed(const FixRun& run);

}  // namespace tabrelix::cli::fix
