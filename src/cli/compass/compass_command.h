#pragma once

#include <span>
#include <string>
#include <string_view>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/compass/compass_request.h"

// `tabrelix compass ...`: the compass checked by a body's bearing. The
// request (and a log's text) worked into texts and files with no I/O; the
// runner (cli/companion_runner.h) reads the log, opens the almanac and
// writes.
namespace tabrelix::cli::compass {

// The check asked for, from `almanac`; `logText` is the compass log's for
// the log mode (and `logName` its name as messages show it); `created` the
// time a PDF of the plot says it was made (ISO 8601; empty, its drawing's).
CommandOutcome workCompass(const CompassRequest& request, const tabrelix::almanac::Almanac& almanac,
                           std::string_view logText, std::string_view logName,
                           std::string_view created = {});

// Runs the command on the words after `compass`; the exit status.
int runCompass(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::compass
