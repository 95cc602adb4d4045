#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "core/result.h"
#include "daysights/local_noon.h"
#include "fix/sight_log.h"
#include "ship/dead_reckoning.h"

// What `tabrelix noon ...` was asked for, read from its arguments.
namespace tabrelix::cli::noon {

struct NoonRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  std::string logPath;                     // LOG, a sight log whose settings give the DR; "" none
  tabrelix::ship::Track track;             // --dr, --dr-time, --course, --speed
  tabrelix::almanac::UtcDateTime date;     // --date, or the DR time's date: the local day
  std::optional<double> zoneDescriptionH;  // --zone, W positive; empty: from the DR's longitude
  tabrelix::ship::SextantSetting sextant;  // --eye, --ie, --limb, --temp, --pressure
  double ut1MinusUtcS = 0;
  bool dut1Given = false;
  OutputFormat format = OutputFormat::text;
  std::string ephemerisPath;
  bool ephemerisGiven = false;
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> noonOptions();

// Reads the words after `tabrelix noon`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), status 2. With
// `fromLog`, a sight log's settings stand for the options not given (the DR,
// its time, course, speed, height of eye, index error, temperature, pressure).
Result<NoonRequest> readNoonRequest(std::span<const std::string_view> arguments,
                                    const tabrelix::fix::LogSettings* fromLog = nullptr);

// The command's --help text.
std::string noonHelpText();

}  // namespace tabrelix::cli::noon
