#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "core/result.h"

// What `tabrelix almanac ...` was asked for, read from its arguments.
namespace tabrelix::cli::almanac {

enum class AlmanacMode {
  list,    // --list: every body the almanac knows
  places,  // BODY... [--at TIME]: the bodies at one instant
  day,     // --day DATE: the daily page
};

struct AlmanacRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  AlmanacMode mode = AlmanacMode::places;
  std::vector<tabrelix::almanac::Body> bodies;        // places: in the order given, repeats dropped
  std::optional<tabrelix::almanac::UtcDateTime> at;   // places: empty means the system clock now
  std::optional<tabrelix::almanac::UtcDateTime> day;  // day: 00:00 UTC of the page's date
  std::optional<double> latitudeDeg;                  // day: --lat, north positive, [-90, 90]
  std::optional<double> longitudeDeg;  // day: --lon, east positive: the phenomena at the place
  std::optional<double> zoneHours;     // day: --zone ZD (ZT + ZD = UT); the longitude's by default
  std::optional<double> ut1MinusUtcS;  // --dut1, |x| <= 0.9; empty: UT1 taken as UTC
  OutputFormat format = OutputFormat::text;
  std::string ephemerisPath;    // --ephemeris DIR, or the default folder
  bool ephemerisGiven = false;  // --ephemeris was given: it overrides SE_EPHE_PATH
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> almanacOptions();

// Reads the words after `tabrelix almanac`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), which the command
// reports with status 2. Pure: the clock is not read here.
Result<AlmanacRequest> readAlmanacRequest(std::span<const std::string_view> arguments);

// The command's --help text, ending in a newline.
std::string almanacHelpText();

}  // namespace tabrelix::cli::almanac
