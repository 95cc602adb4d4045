#pragma once

#include <cstddef>
#include <string>

#include "cli/fix/fix_run.h"
#include "cli/output_sink.h"

// The figures of a fix run for the reader: a summary for an 80-column
// terminal (every figure in full, as CSV or JSON, is fix_records.h's).
namespace tabrelix::cli::fix {

// The summary: the corrections of each sight, the lines of position, then
// the fix with its ellipse and residuals (or plainly why there is none).
std::string fixSummaryText(const FixRun& run);
// The same, handed on to `sink` a block at a time.
void writeFixSummary(const FixRun& run, const OutputSink& sink);

// The note of the sight run.sights.used[i] worked as its circle of
// position: how far from the zenith, the circle, and why not the tables.
std::string circleSightText(const FixRun& run, std::size_t i);

// The note of the line run.sights.used[i] whose own error (the tables' at
// its altitude, its departure from its circle) is large: how large, and why.
std::string weakLineText(const FixRun& run, std::size_t i);

// The warning of the implausible sight run.sights.used[i]: its intercept
// from the DR, and whether it was left out of the fix.
std::string implausibleSightText(const FixRun& run, std::size_t i);

// The warning of line `i`'s logged AP far from the DR or the fix
// (fix::loggedApDistances far), with its intercept from there when that is
// implausibly large.
std::string farApText(const FixRun& run, std::size_t i);

// The working of latitude sight `i` (run.latitudes[i] held): the latitude
// rule or the Polaris rule and the line it gives the fix, or why it gives
// none and the sight is worked as its line.
std::string latitudeSightText(const FixRun& run, std::size_t i);

}  // namespace tabrelix::cli::fix
