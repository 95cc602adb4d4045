#include "cli/companion_runner.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cli/log_file.h"
#include "cli/output_file.h"
#include "cli/time_of_making.h"
#include "core/checked_write.h"
#include "core/cp437.h"
#include "terminal/signals.h"

namespace tabrelix::cli::runner {

namespace {

// What a fault of the almanac's files adds when SE_EPHE_PATH chose the folder.
constexpr std::string_view kFromEnvironment = " (the folder SE_EPHE_PATH names)";

// The log as messages name it: "the sight log", "the compass log".
std::string_view theLog(LogKind log) {
  if (log == LogKind::working) return "the working";
  return log == LogKind::compassLog ? "the compass log"
         : log == LogKind::drillKey ? "the drill key"
                                    : "the sight log";
}

// The log as its reader's bound names it: "a sight log", "a compass log".
std::string_view aLog(LogKind log) {
  if (log == LogKind::working) return "a working";
  return log == LogKind::compassLog ? "a compass log"
         : log == LogKind::drillKey ? "a drill key"
                                    : "a sight log";
}

// True for a path that exists and is neither a file nor a folder: a pipe or
// a device, opened once only, when it is written to (a reader at a pipe
// would take a trial opening for the end of it).
bool isPipeOrDevice(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The exit signals held back while an instance lives: one that comes while
// a trial file exists ends the run only once the file is gone again.
class ExitSignalsHeld {
 public:
  ExitSignalsHeld() {
    sigset_t exits;
    sigemptyset(&exits);
    for (const int signal : exitSignals()) sigaddset(&exits, signal);
    pthread_sigmask(SIG_BLOCK, &exits, &before_);
  }
  ~ExitSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  ExitSignalsHeld(const ExitSignalsHeld&) = delete;
  ExitSignalsHeld& operator=(const ExitSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

// Writes the outcome's standard output, piece by piece when it is streamed;
// text for a person with the ASCII stand-ins in a locale that cannot show it
// (each piece ends at a line's end, so the stand-ins are found piece by
// piece).
void writeStandardOutputOf(const CommandOutcome& outcome) {
  const bool standIns = outcome.outIsText && !userLocaleShowsUtf8();
  const auto write = [&](std::string_view piece) {
    if (standIns)
      writeChecked(stdout, withAsciiStandIns(piece));
    else
      writeChecked(stdout, piece);
  };
  if (outcome.writeOut)
    outcome.writeOut(write);
  else
    write(outcome.out);
  flushChecked(stdout);
}

}  // namespace

void holdClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open by now, so the opening takes this number.
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

namespace {

// An output as messages name it: its option ("--plot"), or an operand's
// name as the usage writes it ("SHEET").
std::string outputName(const NamedOutput& output) {
  const bool operand =
      !output.option.empty() && output.option.front() >= 'A' && output.option.front() <= 'Z';
  return operand ? output.option : "--" + output.option;
}

}  // namespace

int checkOutputs(std::string_view command, LogKind log, const RunNeeds& needs) {
  const std::vector<NamedOutput>& outputs = needs.outputs;
  if (needs.logPath)
    for (const NamedOutput& output : outputs)
      if (isTheLogFile(output.path, *needs.logPath))
        return reportUsageFault(command, outputName(output) + " '" + output.path + "' is " +
                                             std::string(theLog(log)) + ", expected another file");
  for (std::size_t i = 0; i < outputs.size(); ++i)
    for (std::size_t j = i + 1; j < outputs.size(); ++j)
      if (sameOutputFile(outputs[i].path, outputs[j].path))
        return reportUsageFault(command, outputName(outputs[i]) + " '" + outputs[i].path +
                                             "' and " + outputName(outputs[j]) + " '" +
                                             outputs[j].path +
                                             "' are one file, expected a file for each");
  for (const NamedOutput& output : outputs) {
    if (isPipeOrDevice(output.path)) continue;
    std::string fault;
    {
      const ExitSignalsHeld held;
      const AtomicOutputFile trial(output.path);  // made and removed again
      fault = trial.fault();
    }
    if (!fault.empty()) return reportFailure(command, fault);
  }
  return 0;
}

int readLog(std::string_view command, LogKind log, const RunNeeds& needs, CompanionInputs& inputs) {
  if (needs.logPath && log != LogKind::none) {
    LogFile read = readLogFile(*needs.logPath, aLog(log));
    if (!read.text) return reportFailure(command, read.text.reason(), read.status);
    inputs.logText = std::move(read.text).value();
  }
  for (const std::string& path : needs.moreLogPaths) {
    LogFile read = readLogFile(path, aLog(needs.moreLogKind));
    if (!read.text) return reportFailure(command, read.text.reason(), read.status);
    inputs.moreLogTexts.push_back(std::move(read.text).value());
  }
  return 0;
}

int readTimeOfMaking(std::string_view command, const RunNeeds& needs, CompanionInputs& inputs) {
  const auto made = timeOfMaking(std::getenv("SOURCE_DATE_EPOCH"), inputs.now);
  if (!made && needs.stamped) return reportFailure(command, made.reason());
  inputs.madeAt = made ? *made : inputs.now;
  return 0;
}

Result<tabrelix::almanac::Almanac> openAlmanac(const EphemerisFolder& folder,
                                               CompanionInputs& inputs) {
  std::string path = folder.path;
  bool fromEnvironment = false;
  if (const char* named = std::getenv("SE_EPHE_PATH");
      !folder.given && named != nullptr && *named != '\0') {
    path = named;
    fromEnvironment = true;
  }
  ::unsetenv("SE_EPHE_PATH");
  inputs.almanacFolder = path;
  if (fromEnvironment) inputs.almanacFolderSource = kFromEnvironment;
  Result<tabrelix::almanac::Almanac> opened = folder.filesWhenNeeded
                                                  ? tabrelix::almanac::Almanac::openWhenNeeded(path)
                                                  : tabrelix::almanac::Almanac::open(path);
  if (!opened && fromEnvironment) return Failure{opened.reason() + std::string(kFromEnvironment)};
  return opened;
}

int writeOutcome(std::string_view command, const CommandOutcome& outcome) {
  writeMessages(outcome.err);
  if (outcome.status != 0) return outcome.status;
  // A run that fails writes nothing: every file is written first, then
  // standard output, and only then are the files put in place. Ctrl-C,
  // SIGTERM or SIGHUP meanwhile, or a reader of standard output gone away,
  // leave no file half written and no temporary file behind (SIGPIPE then
  // ends the run once they are removed).
  if (!outcome.files.empty()) {
    installExitSignalHandlers();
    std::signal(SIGPIPE, SIG_IGN);
  }
  const std::string fault =
      writeFilesTogether(outcome.files, [&] { writeStandardOutputOf(outcome); });
  if (!fault.empty()) return reportFailure(command, fault);
  return outcome.thenRun ? outcome.thenRun() : 0;
}

}  // namespace tabrelix::cli::runner

namespace tabrelix::cli {

std::optional<std::string> almanacFolderFault(const std::string& reason,
                                              const CompanionInputs& inputs) {
  const std::string named = " in " + inputs.almanacFolder;
  if (inputs.almanacFolder.empty() || reason.size() < named.size() ||
      reason.compare(reason.size() - named.size(), named.size(), named) != 0)
    return std::nullopt;
  return reason + inputs.almanacFolderSource;
}

}  // namespace tabrelix::cli
