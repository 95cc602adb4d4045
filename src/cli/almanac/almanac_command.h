#pragma once

#include <span>
#include <string_view>

#include "almanac/almanac.h"
#include "almanac/time.h"
#include "cli/almanac/almanac_request.h"
#include "cli/companion.h"

// `tabrelix almanac ...`: the built-in nautical almanac on the command line.
// The work is split as the fix's is: the request read from the words, the
// request worked into texts (nothing read or written there, the clock
// given), and the thin part that opens the almanac and writes.
namespace tabrelix::cli::almanac {

// The places or the daily page asked for, from `almanac`; `now` stands for
// the system clock when the request gives no --at. The list needs no
// almanac and is worked here too when `almanac` is null.
CommandOutcome workAlmanac(const AlmanacRequest& request, const tabrelix::almanac::Almanac* almanac,
                           const tabrelix::almanac::UtcDateTime& now);

// Runs the command on the words after `almanac`; returns the exit status
// (0 done, 2 bad argument, 1 any other failure).
int runAlmanac(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::almanac
