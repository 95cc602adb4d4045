#include "cli/noon/noon_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/companion_runner.h"
#include "cli/log_file.h"
#include "cli/noon/noon_report.h"
#include "daysights/local_noon.h"
#include "fix/sight_log.h"

namespace tabrelix::cli::noon {

namespace {

constexpr std::string_view commandName = "tabrelix noon";

}  // namespace

CommandOutcome workNoon(const NoonRequest& request, const tabrelix::almanac::Almanac& almanac) {
  const auto noon = daysights::localNoon(almanac, request.ut1MinusUtcS, request.track, request.date,
                                         request.sextant);
  if (!noon) return failedOutcome(commandName, noon.reason());
  CommandOutcome outcome;
  outcome.out = noonReport(request, *noon);
  outcome.outIsText = request.format == OutputFormat::text;
  return outcome;
}

namespace {

// The words of a run as read, kept for the log's settings to stand under
// (readNoonRequest reads them again over those settings).
struct NoonRun {
  std::vector<std::string> words;
  NoonRequest request;  // read without the log
};

Result<NoonRun> readNoonRun(std::span<const std::string_view> arguments) {
  Result<NoonRequest> request = readNoonRequest(arguments);
  if (!request) return Failure{request.reason()};
  return NoonRun{{arguments.begin(), arguments.end()}, std::move(request).value()};
}

// What a run needs: the sight log when one is given, and the almanac.
RunNeeds noonNeeds(const NoonRun& run) {
  RunNeeds needs;
  needs.standard = run.request.standard;
  if (!run.request.logPath.empty()) needs.logPath = run.request.logPath;
  needs.ephemeris = EphemerisFolder{run.request.ephemerisPath, run.request.ephemerisGiven};
  return needs;
}

// True when the words give the DR themselves (--dr, or --dr=...).
bool drGiven(std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [](std::string_view w) { return w == "--dr" || w.starts_with("--dr="); });
}

// The request with the sight log's settings standing for the options not
// given, or the outcome of a log that gives no noon.
Result<NoonRequest> requestOverLog(const NoonRun& run, std::string_view logText,
                                   CommandOutcome& fault) {
  const std::string name = logNameOfFaults(run.request.logPath);
  // A file that is no sight log as a whole is said to be so, as the fix says it.
  if (const auto whole = tabrelix::fix::wholeFileFault(logText)) {
    fault = {65, {}, tabrelix::fix::formatLogFault(name, *whole) + "\n", {}};
    return Failure{};
  }
  const tabrelix::fix::SightLog read = tabrelix::fix::readSightLog(logText);
  const std::vector<std::string_view> words(run.words.begin(), run.words.end());
  if (!(read.settings.drLatDeg && read.settings.drLonDeg) && !drGiven(words)) {
    fault = failedOutcome(
        commandName, run.request.logPath + ": no dr_lat and dr_lon settings, expected the DR", 65);
    return Failure{};
  }
  Result<NoonRequest> request = readNoonRequest(words, &read.settings);
  if (!request) {
    fault = {2, {}, usageErrorText(commandName, request.reason()), {}};
    return Failure{};
  }
  return request;
}

CommandOutcome noonWork(const NoonRun& run, CompanionInputs& inputs) {
  if (!inputs.logText) return workNoon(run.request, *inputs.almanac);
  CommandOutcome fault;
  const Result<NoonRequest> request = requestOverLog(run, *inputs.logText, fault);
  if (!request) return fault;
  return workNoon(*request, *inputs.almanac);
}

constexpr Companion<NoonRun> noonCompanion{
    .command = commandName,
    .log = LogKind::sightLog,
    .read = readNoonRun,
    .help = noonHelpText,
    .needs = noonNeeds,
    .work = noonWork,
};

}  // namespace

int runNoon(std::span<const std::string_view> arguments) {
  return runCompanion(noonCompanion, arguments);
}

}  // namespace tabrelix::cli::noon
