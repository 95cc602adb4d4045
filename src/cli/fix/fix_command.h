#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/fix/fix_run.h"
#include "cli/output_format.h"
#include "fix/body_lookup.h"

// `tabrelix fix SIGHTS`: from a sight log to a fix. The work is split so that
// a test can run it whole without files: the command line read into options,
// the log worked into texts and file contents, and the thin part that reads
// and writes.
namespace tabrelix::cli::fix {

struct FixOptions {
  std::string logPath;  // "-" for standard input
  OutputFormat format = OutputFormat::text;
  bool forms = false;                        // every sight's work form before the summary
  std::optional<almanac::UtcSeconds> atSec;  // the common time; the last sight's when empty
  std::optional<std::string> plotPath;       // .svg, .png or .pdf
  std::optional<std::string> gpxPath;
  bool interpolation = true;
  double sigmaNm = 1.0;
  double dut1Sec = 0;         // UT1 - UTC for the almanac
  std::string ephemerisPath;  // the almanac's files: --ephemeris, or its default
  bool help = false;
};

// The options, or the fault of the command line (status 2).
struct ParsedFixOptions {
  std::optional<FixOptions> options;
  std::string fault;
};
ParsedFixOptions parseFixOptions(std::span<const std::string_view> arguments);

// A file to be written whole (atomically) once all the work has succeeded.
struct OutputFileContents {
  std::string path;
  std::string bytes;
};

// What a run produced: the exit status, standard output and error, files.
struct FixOutcomeTexts {
  int status = 0;
  std::string out;
  std::string err;
  std::vector<OutputFileContents> files;
};

// The fix from a log without faults: its sights prepared (some perhaps
// refused), reduced and crossed. `lookup` gives the bodies.
FixRun fixFromLog(const FixOptions& options, const tabrelix::fix::SightLog& log,
                  const tabrelix::fix::BodyLookup& lookup);

// Works the log text; nothing is written here. `lookup` gives the bodies.
FixOutcomeTexts workSightLog(const FixOptions& options, std::string_view logText,
                             const tabrelix::fix::BodyLookup& lookup);

// The help text of `tabrelix fix`.
std::string fixHelpText();

// The whole command, reading the log and writing its outputs.
int runFix(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::fix
