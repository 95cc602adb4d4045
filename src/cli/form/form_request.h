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
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"

// What `tabrelix form BODY ...` was asked for: one sight, read from its
// arguments.
namespace tabrelix::cli::form {

struct FormRequest {
  std::optional<StandardAction> standard;   // --help or --version: nothing else is read
  std::string body;                         // as typed; the almanac names it
  tabrelix::almanac::UtcSeconds atSec = 0;  // the sight's time in UTC (--at, with --zone: ZT + ZD)
  std::optional<double> zoneHours;          // --zone: --at was the zone time
  double hsDeg = 0;                         // --hs
  tabrelix::ship::GeoPoint dr;              // --dr, the DR at the sight's time
  // The sextant and the air; the limb empty when not given (the Sun's and
  // the Moon's lower, a star's or a planet's centre).
  tabrelix::ship::SextantSetting sextant;
  std::optional<tabrelix::ship::Limb> limb;
  bool interpolation = true;  // d+b and Hc to tenths of a minute, as the fix's default
  OutputFormat format = OutputFormat::text;
  AlmanacOptions almanac;  // --dut1 and --ephemeris
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> formOptions();

// Reads the words after `tabrelix form`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), status 2.
Result<FormRequest> readFormRequest(std::span<const std::string_view> arguments);

// The command's --help text.
std::string formHelpText();

}  // namespace tabrelix::cli::form
