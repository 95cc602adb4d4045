#pragma once

#include <span>
#include <string_view>

#include "almanac/almanac.h"
#include "cli/check/check_request.h"
#include "cli/companion.h"
#include "cli/companion_runner.h"

// `tabrelix check WORKING`: the working read and marked, with no I/O of its
// own; the companion's entry for the runner.
namespace tabrelix::cli::check {

// The working's text marked into an outcome: the marked rows on standard
// output and status 0 when it is right, 1 when a rule is broken (run after
// the output is written, as diff's), 2 for a working that cannot be read.
// The almanac's rows are worked from `almanac` where the working gives the
// time and the body (none: such a working lacks its GHA and Dec); a fault
// of its files is told with the folder the run read (`inputs`) and where
// that folder came from.
CommandOutcome workCheck(const CheckRequest& request, std::string_view workingText,
                         const tabrelix::almanac::Almanac* almanac = nullptr,
                         const CompanionInputs* inputs = nullptr);

// The companion's entry: `tabrelix check` run on its words; the exit status.
int runCheck(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::check
