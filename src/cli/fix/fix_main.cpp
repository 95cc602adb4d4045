#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/fix/fix_command.h"
#include "cli/log_file.h"
#include "cli/output_file.h"
#include "cli/printable_text.h"
#include "core/checked_write.h"
#include "core/cp437.h"
#include "fix/almanac_lookup.h"
#include "terminal/signals.h"
#include "terminal/terminal.h"

// The part of `tabrelix fix` that touches the outside world: the log read
// from a file or standard input, the almanac opened, the outputs written.
namespace tabrelix::cli::fix {

namespace {

constexpr std::string_view commandName = "tabrelix fix";

// Writes a message line to standard error, bytes from the log shown escaped.
void message(const std::string& text) {
  const std::string shown = forTheUsersLocale(printableText(text));
  std::fwrite(shown.data(), 1, shown.size(), stderr);
}

// True for an output given as "-": standard output.
bool toStandardOutput(const std::optional<std::string>& path) {
  return path && *path == "-";
}

// The seconds of the system clock now, UTC from 2000 without leap seconds
// (as the POSIX clock counts from 1970).
tabrelix::almanac::UtcSeconds clockNowSec() {
  using namespace std::chrono;
  constexpr double from1970To2000 = 946684800;
  return static_cast<double>(
             duration_cast<seconds>(system_clock::now().time_since_epoch()).count()) -
         from1970To2000;
}

// The fault of an output that would overwrite the sight log or the other
// output, however each is spelt; empty when each output is a file of its own.
std::string clashingOutput(const FixOptions& o) {
  const std::optional<std::string> gpxFile = toStandardOutput(o.gpxPath) ? std::nullopt : o.gpxPath;
  for (const auto& [option, path] : {std::pair{"plot", o.plotPath}, std::pair{"gpx", gpxFile}}) {
    if (path && isTheLogFile(*path, o.logPath))
      return "--" + std::string(option) + " '" + *path +
             "' is the sight log, expected another file";
  }
  if (o.plotPath && gpxFile && sameOutputFile(*o.plotPath, *gpxFile))
    return "--plot '" + *o.plotPath + "' and --gpx '" + *gpxFile +
           "' are one file, expected a file for each";
  return {};
}

// The fault of the first output that cannot be written (no such folder, no
// permission), told before any work; empty when each can be.
std::string unwritableOutput(const FixOptions& o) {
  for (const auto& path : {o.plotPath, toStandardOutput(o.gpxPath) ? std::nullopt : o.gpxPath}) {
    // A pipe or a device is opened once only, when it is written to: a
    // reader at a pipe would take a trial opening for the end of it.
    struct stat info {};
    if (!path ||
        (stat(path->c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)))
      continue;
    const AtomicOutputFile trial(*path);  // made and removed again
    if (!trial.ok()) return trial.fault();
  }
  return {};
}

// The whole command; what escapes it, runFix turns into the ending.
int runFixCommand(std::span<const std::string_view> arguments) {
  const Result<FixOptions> parsed = readFixOptions(arguments);
  if (!parsed) return reportUsageFault(commandName, parsed.reason());
  const FixOptions& options = *parsed;
  if (options.standard) return answerStandardAction(*options.standard, commandName, fixHelpText());
  if (const std::string clash = clashingOutput(options); !clash.empty())
    return reportUsageFault(commandName, clash);
  if (const std::string fault = unwritableOutput(options); !fault.empty())
    return reportFailure(commandName, fault);
  LogFile log = readLogFile(options.logPath, "a sight log");
  if (!log.text) return reportFailure(commandName, log.text.reason(), log.status);
  const auto opened = tabrelix::almanac::Almanac::open(options.ephemerisPath);
  if (!opened) return reportFailure(commandName, opened.reason());
  const StreamedOutcome streamed =
      workSightLogStreamed(options, std::move(log.text).value(),
                           tabrelix::fix::almanacLookup(*opened, options.dut1Sec), clockNowSec());
  const CommandOutcome& texts = streamed.texts;
  message(texts.err);
  if (texts.status != 0) return texts.status;
  // A run that fails writes nothing: every file is written first, then the
  // summary, and only then are the files put in place. Ctrl-C, SIGTERM or
  // SIGHUP meanwhile, or a reader of the summary gone away, leave no file
  // half written and no temporary file behind (SIGPIPE then ends the run
  // once they are removed).
  if (!texts.files.empty()) {
    installExitSignalHandlers();
    std::signal(SIGPIPE, SIG_IGN);
  }
  const std::string fault = writeFilesTogether(texts.files, [&] {
    // Each piece ends at a line's end, so the stand-ins are found piece by piece.
    const bool standIns = texts.outIsText && !userLocaleShowsUtf8();
    const auto write = [&](std::string_view piece) {
      if (standIns)
        writeChecked(stdout, withAsciiStandIns(piece));
      else
        writeChecked(stdout, piece);
    };
    if (streamed.writeOut)
      streamed.writeOut(write);
    else
      write(texts.out);
    flushChecked(stdout);
  });
  if (!fault.empty()) return reportFailure(commandName, fault);
  return 0;
}

}  // namespace

int runFix(std::span<const std::string_view> arguments) {
  return runGuarded(commandName, [&] { return runFixCommand(arguments); });
}

}  // namespace tabrelix::cli::fix
