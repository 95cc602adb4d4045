#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/fix/gpsd_source.h"
#include "cli/fix/nmea_destination.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "cli/paper_option.h"
#include "core/result.h"
#include "nmea/fix_feed.h"

// The command line of `tabrelix fix`: its options, written once for the
// parser, the help, the manual page and the completion script.
namespace tabrelix::cli::fix {

struct FixOptions {
  std::string logPath;  // "-" for standard input
  OutputFormat format = OutputFormat::text;
  bool nmea = false;  // --format=nmea: the fix as NMEA 0183 sentences (format is then text)
  // --as: the NMEA sentences of the own ship or of a target; for
  // --format=nmea, every sentence when not given; for the feed, the target.
  std::optional<tabrelix::nmea::FeedAs> as;
  std::optional<FeedDestination> feed;  // --nmea-feed: the fix sent once a second, carried on
  std::optional<GpsdAddress> drFrom;    // --dr-from gpsd: the DR read from gpsd before the work
  // The DR, its time, course and speed given in place of the log's (read
  // from gpsd by the run; set directly by a test).
  std::optional<tabrelix::nmea::GpsdDr> givenDr;
  bool forms = false;             // every sight's work form before the summary
  bool correctionsAlone = false;  // Hs to Ho only (as a log without a DR)
  bool singlePass = false;        // every line once from the DR (as the log's single_pass)
  bool runs = true;               // a run of sights of one body averaged (--no-runs: not)
  // The common time of the lines and the fix; the last sight's when empty.
  std::optional<tabrelix::almanac::UtcSeconds> atSec;
  std::optional<std::string> plotPath;  // .svg, .png or .pdf
  NamedPaper paper;                     // of a PDF sheet, laid across it
  std::optional<std::string> gpxPath;
  bool interpolation = true;
  double sigmaNm = 1.0;
  AlmanacOptions almanac;                  // --dut1 and --ephemeris: the almanac's UT1 and files
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
};

// The options, or the fault of the command line (status 2).
Result<FixOptions> readFixOptions(std::span<const std::string_view> arguments);

// The command's options, in the order its help lists them.
std::span<const KnownOption> fixOptions();

// The help text of `tabrelix fix`.
std::string fixHelpText();

}  // namespace tabrelix::cli::fix
