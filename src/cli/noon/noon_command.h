#pragma once

#include <span>
#include <string_view>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/noon/noon_request.h"

// `tabrelix noon ...`: local apparent noon at a moving ship. The request is
// worked into texts with no I/O; the runner (cli/companion_runner.h) reads
// the log, opens the almanac and writes.
namespace tabrelix::cli::noon {

// The noon asked for, from `almanac`.
CommandOutcome workNoon(const NoonRequest& request, const tabrelix::almanac::Almanac& almanac);

// Runs the command on the words after `noon`; the exit status (0 done, 2
// bad argument, 1 any other failure).
int runNoon(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::noon
