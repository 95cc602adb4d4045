#include "cli/noon/noon_command.h"

#include <string>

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
  const auto noon = daysights::localNoon(almanac, request.almanac.ut1MinusUtcS(), request.track,
                                         request.date, request.sextant, request.zoneDescriptionH);
  if (!noon) return failedOutcome(commandName, noon.reason());
  CommandOutcome outcome;
  outcome.out = noonReport(request, *noon);
  outcome.outIsText = request.format == OutputFormat::text;
  return outcome;
}

namespace {

// What a run needs: the sight log when one is given, and the almanac.
RunNeeds noonNeeds(const NoonRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  if (!request.logPath.empty()) needs.logPath = request.logPath;
  needs.ephemeris = request.almanac.ephemeris;
  return needs;
}

// The request settled over the sight log's settings, or the outcome of a
// log that gives no noon.
Result<NoonRequest> requestOverLog(const NoonRequest& request, std::string_view logText,
                                   CommandOutcome& fault) {
  const std::string name = logNameOfFaults(request.logPath);
  // A file that is no sight log as a whole is said to be so, as the fix says it.
  if (const auto whole = tabrelix::fix::wholeFileFault(logText)) {
    fault = {65, {}, tabrelix::fix::formatLogFault(name, *whole) + "\n", {}};
    return Failure{};
  }
  const tabrelix::fix::SightLog read = tabrelix::fix::readSightLog(logText);
  if (!request.given.dr() && !read.settings.dr()) {
    fault = failedOutcome(commandName,
                          request.logPath + ": no dr_lat and dr_lon settings, expected the DR", 65);
    return Failure{};
  }
  Result<NoonRequest> settled = settleNoonRequest(request, &read);
  if (!settled) fault = {2, {}, usageErrorText(commandName, settled.reason()), {}};
  return settled;
}

CommandOutcome noonWork(const NoonRequest& request, CompanionInputs& inputs) {
  if (!inputs.logText) return workNoon(request, *inputs.almanac);
  CommandOutcome fault;
  const Result<NoonRequest> settled = requestOverLog(request, *inputs.logText, fault);
  if (!settled) return fault;
  return workNoon(*settled, *inputs.almanac);
}

constexpr Companion<NoonRequest> noonCompanion{
    .command = commandName,
    .log = LogKind::sightLog,
    .read = readNoonRequest,
    .help = noonHelpText,
    .needs = noonNeeds,
    .work = noonWork,
};

}  // namespace

int runNoon(std::span<const std::string_view> arguments) {
  return runCompanion(noonCompanion, arguments);
}

}  // namespace tabrelix::cli::noon
