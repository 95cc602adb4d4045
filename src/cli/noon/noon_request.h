#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "core/result.h"
#include "daysights/local_noon.h"
#include "fix/sight_log.h"
#include "ship/dead_reckoning.h"
#include "ship/ship_settings.h"

// What `tabrelix noon ...` was asked for, read from its arguments.
namespace tabrelix::cli::noon {

struct NoonRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  std::string logPath;                     // LOG, a sight log whose settings give the DR; "" none
  // As the options give them: the ship and the sextant (--dr, --dr-time,
  // --course, --speed, --zone, --eye, --ie, --limb, --temp, --pressure) and
  // the day (--date), each empty when not given.
  tabrelix::ship::GivenSettings given;
  std::optional<tabrelix::almanac::UtcDateTime> dateGiven;
  // Settled (settleNoonRequest): the options over the log's settings over its first sight.
  tabrelix::ship::Track track;
  tabrelix::almanac::UtcDateTime date;     // --date, or the DR time's date: the local day
  std::optional<double> zoneDescriptionH;  // W positive; empty: from the DR's longitude
  tabrelix::ship::SextantSetting sextant;
  OutputFormat format = OutputFormat::text;
  AlmanacOptions almanac;  // --dut1 and --ephemeris
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> noonOptions();

// Reads the words after `tabrelix noon`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), status 2. A
// request without a LOG is settled too; one with a LOG is settled once the
// log is read.
Result<NoonRequest> readNoonRequest(std::span<const std::string_view> arguments);

// `request` settled: the ship's track, the day, the zone and the sextant
// from its options over `log`'s settings over its first sight (the DR, its
// time, course, speed, zone, height of eye, index error, temperature,
// pressure), or from the options alone without a log; a DR given without a
// time stands at 12 h local mean time of the day. A failure (a bad
// argument) when the DR or the day is missing.
Result<NoonRequest> settleNoonRequest(NoonRequest request, const tabrelix::fix::SightLog* log);

// The command's --help text.
std::string noonHelpText();

}  // namespace tabrelix::cli::noon
