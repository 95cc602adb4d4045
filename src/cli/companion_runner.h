#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/almanac_options.h"
#include "cli/companion.h"
#include "cli/help_text.h"
#include "core/result.h"

// The one way every companion runs. A companion declares what it is (its
// name, the log it reads, its reader of words and its help) and, for each
// request, what that run needs (the log's path, the almanac's folder, the
// files it writes); it supplies its pure work. runCompanion does the rest,
// in one order for all: the words read, --help and --version answered, the
// outputs checked against the log and each other, the log read, the
// almanac opened, the work run, and every file and standard output written
// together, the messages through one writer.
namespace tabrelix::cli {

// The log a companion reads, when a run gives one.
enum class LogKind { none, sightLog, compassLog, working, drillKey };

// An output file of a run, with the option that names it in messages
// ("plot": "--plot 'x.svg' is the sight log, ..."), or the operand's name
// in capitals ("SHEET": "SHEET 'x.csv' and --key 'x.csv' are one file").
struct NamedOutput {
  std::string option;
  std::string path;
};

// What one run of a companion needs, from its request.
struct RunNeeds {
  std::optional<StandardAction> standard{};  // --help or --version: nothing else is done
  std::optional<std::string> logPath{};      // the log to read: a file, or "-" for standard input
  // Further files read beside the log, each as a log of `moreLogKind` (the
  // student's workings a drill's key grades), in the order given.
  std::vector<std::string> moreLogPaths{};
  LogKind moreLogKind = LogKind::none;
  std::optional<EphemerisFolder> ephemeris{};  // the almanac's folder, when the run opens it
  std::vector<NamedOutput> outputs{};          // the files the run writes (not standard output)
  bool stamped = false;  // a file it writes says when it was made (SOURCE_DATE_EPOCH is read)
  // The status of a run's trouble (a log or an almanac that cannot be read)
  // where the companion's statuses say something else, as diff's do: 2 for
  // `tabrelix check`, whose 1 is a working with a fault. None: the runner's own.
  std::optional<int> troubleStatus{};
};

// What the runner hands a companion's work: all the work reads of the
// outside world, read before it.
struct CompanionInputs {
  std::optional<std::string> logText;                   // the log's text, when one was read
  std::vector<std::string> moreLogTexts;                // RunNeeds::moreLogPaths', in their order
  const tabrelix::almanac::Almanac* almanac = nullptr;  // open when the run asked for it
  // The almanac's folder as read, and " (the folder SE_EPHE_PATH names)"
  // when the variable named it: for a fault of its files found only when
  // they are first opened (EphemerisFolder::filesWhenNeeded).
  std::string almanacFolder;
  std::string almanacFolderSource;
  std::chrono::system_clock::time_point now;  // the clock, read once for the run
  // When the run's files say they were made: SOURCE_DATE_EPOCH, or now.
  std::chrono::system_clock::time_point madeAt;
};

// A companion as the runner runs it. Each member is plain, so that an entry
// is one aggregate written with designated initializers (CODE-MAP.md,
// "Adding a companion"):
//   .command  the name messages start with, "tabrelix NAME";
//   .log      the kind of log its runs may read (the word its messages use);
//   .read     the words after its name read into its request, or the fault
//             of the command line (status 2, GNU-worded);
//   .help     its --help text;
//   .needs    what a run of the request needs;
//   .work     the request worked into an outcome with no I/O of its own:
//             texts, files, and a status (0, 65 for bad data, 1).
template <class Request>
struct Companion {
  std::string_view command;
  LogKind log = LogKind::none;
  Result<Request> (*read)(std::span<const std::string_view> words) = nullptr;
  std::string (*help)() = nullptr;
  RunNeeds (*needs)(const Request& request) = nullptr;
  CommandOutcome (*work)(const Request& request, CompanionInputs& inputs) = nullptr;
};

// The steps of a run that do not depend on the companion's request.
namespace runner {

// A standard stream closed by the caller (`>&-`) held open on /dev/null the
// other way round: its reads or writes fail as a closed stream's do, and no
// file the run opens takes its number (which would put standard output's
// text into an output file).
void holdClosedStandardStreams();

// The fault of an output that would overwrite the log or another output,
// however each is spelt (status 2), or of one that cannot be written (no
// such folder, no permission: status 1), told before any work; 0 when each
// output is a file of its own that can be written.
int checkOutputs(std::string_view command, LogKind log, const RunNeeds& needs);

// The log of the run read into `inputs`, and the further files beside it; the status of its fault
// (1, or 65 for a file too large to be a log), told on standard error, or 0.
int readLog(std::string_view command, LogKind log, const RunNeeds& needs, CompanionInputs& inputs);

// The almanac on the folder the run reads: --ephemeris when given, else the
// folder SE_EPHE_PATH names when set, else the default folder. The
// ephemeris library reads SE_EPHE_PATH over any folder it is told, so the
// variable is taken out of the environment and the folder chosen here is the
// one read; a fault names that folder (and where it came from).
// The folder read and its source are kept in `inputs`.
Result<tabrelix::almanac::Almanac> openAlmanac(const EphemerisFolder& folder,
                                               CompanionInputs& inputs);

// The time the run's files say they were made, into `inputs` (after `now`):
// SOURCE_DATE_EPOCH where set, the clock otherwise; a value that is no time
// is a failure (status 1) of a run that stamps its files, and the clock is
// taken for one that does not.
int readTimeOfMaking(std::string_view command, const RunNeeds& needs, CompanionInputs& inputs);

// The outcome written: its messages on standard error; with status 0 every
// file and standard output together (writeFilesTogether), so that a run
// whose standard output fails leaves no file; the status.
int writeOutcome(std::string_view command, const CommandOutcome& outcome);

}  // namespace runner

// A work's failure that names the almanac's folder (its files found wanting
// only when first opened) worded as a fault on opening is: with the
// folder's source, " (the folder SE_EPHE_PATH names)"; nothing for any
// other failure.
std::optional<std::string> almanacFolderFault(const std::string& reason,
                                              const CompanionInputs& inputs);

// Runs `companion` on the words after its name; the exit status. The whole
// run is guarded (runGuarded): what escapes it is an exit status or an
// ending by the signal taken.
template <class Request>
int runCompanion(const Companion<Request>& companion, std::span<const std::string_view> words) {
  return runGuarded(companion.command, [&] {
    runner::holdClosedStandardStreams();
    const Result<Request> request = companion.read(words);
    if (!request) return reportUsageFault(companion.command, request.reason());
    const RunNeeds needs = companion.needs(*request);
    if (needs.standard)
      return answerStandardAction(*needs.standard, companion.command, companion.help());
    auto trouble = [&](int status) { return needs.troubleStatus.value_or(status); };
    if (const int status = runner::checkOutputs(companion.command, companion.log, needs))
      return trouble(status);
    CompanionInputs inputs;
    if (const int status = runner::readLog(companion.command, companion.log, needs, inputs))
      return trouble(status);
    std::optional<tabrelix::almanac::Almanac> almanac;
    if (needs.ephemeris) {
      Result<tabrelix::almanac::Almanac> opened = runner::openAlmanac(*needs.ephemeris, inputs);
      if (!opened) return trouble(reportFailure(companion.command, opened.reason()));
      almanac.emplace(std::move(opened).value());
      inputs.almanac = &*almanac;
    }
    inputs.now = std::chrono::system_clock::now();
    if (const int status = runner::readTimeOfMaking(companion.command, needs, inputs))
      return status;
    return runner::writeOutcome(companion.command, companion.work(*request, inputs));
  });
}

}  // namespace tabrelix::cli
