#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/output_format.h"
#include "cli/paper_option.h"
#include "plan/sight_plan.h"
#include "ship/ship_settings.h"

// The command line of `tabrelix plan`: its options, written once for the
// parser, the help, the manual page and the completion script.
namespace tabrelix::cli::plan {

namespace almanac = tabrelix::almanac;

struct PlanOptions {
  std::optional<std::string> logPath;  // a sight log whose settings give the DR; "-" for stdin
  // The ship and the sextant as the options give them (--dr, --dr-time,
  // --course, --speed, --zone, --eye, --ie, --temp, --pressure, --limb),
  // each empty when not given: over the log's, or the defaults.
  tabrelix::ship::GivenSettings given;
  std::optional<tabrelix::almanac::UtcSeconds> atSec;
  std::optional<tabrelix::plan::TwilightPart> twilight;
  std::optional<tabrelix::almanac::UtcDateTime> date;  // the local date of the twilight
  tabrelix::plan::PlanLimits limits;
  double sigmaNm = 1.0;
  std::size_t setsShown = 3;
  bool all = false;
  std::optional<std::string> skyPath;  // .svg, .png or .pdf
  NamedPaper paper;                    // of a PDF sky
  std::optional<double> identifyDeg;
  std::optional<double> bearingDeg;
  bool identifyHo = false;  // the altitude to identify is Ho, not Hs
  OutputFormat format = OutputFormat::text;
  AlmanacOptions almanac;  // --dut1 and --ephemeris
  bool help = false;
  bool version = false;
};

// Reads the words after `tabrelix plan`. `--dr` takes every form of a
// position (cli/ship_options.h): "36 09.0 N,140 04.6 W" as one word, or
// "36 09.0 N" "140 04.6 W" as two.
Result<PlanOptions> readPlanOptions(std::span<const std::string_view> arguments);

// The command's options, in the order its help lists them.
std::span<const KnownOption> planOptions();

// The help text of `tabrelix plan`.
std::string planHelpText();

}  // namespace tabrelix::cli::plan
