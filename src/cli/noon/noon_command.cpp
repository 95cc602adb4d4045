#include "cli/noon/noon_command.h"

#include <cstdlib>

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

int runNoon(std::span<const std::string_view> arguments) {
  return runGuarded(commandName, [&] {
    Result<NoonRequest> reading = readNoonRequest(arguments);
    if (!reading) return reportUsageFault(commandName, reading.reason());
    if (!reading->standard && !reading->logPath.empty()) {
      const LogFile log = readLogFile(reading->logPath, "a sight log");
      if (!log.text) return reportFailure(commandName, log.text.reason(), log.status);
      // A file that is no sight log as a whole is said to be so, as the fix says it.
      if (const auto whole = tabrelix::fix::wholeFileFault(*log.text)) {
        const std::string name = logNameOfFaults(reading->logPath);
        return writeOutcomeTexts({65, {}, tabrelix::fix::formatLogFault(name, *whole) + "\n", {}},
                                 commandName);
      }
      const tabrelix::fix::SightLog read = tabrelix::fix::readSightLog(*log.text);
      if (!reading->given.dr() && !read.settings.dr())
        return reportFailure(
            commandName, reading->logPath + ": no dr_lat and dr_lon settings, expected the DR", 65);
      reading = settleNoonRequest(std::move(*reading), &read);
      if (!reading) return reportUsageFault(commandName, reading.reason());
    }
    const NoonRequest& request = *reading;
    if (request.standard)
      return answerStandardAction(*request.standard, commandName, noonHelpText());
    // A folder given on the command line wins over SE_EPHE_PATH.
    if (request.ephemerisGiven) ::unsetenv("SE_EPHE_PATH");
    const auto opened = tabrelix::almanac::Almanac::open(request.ephemerisPath);
    if (!opened) return reportFailure(commandName, opened.reason());
    return writeOutcomeTexts(workNoon(request, *opened), commandName);
  });
}

}  // namespace tabrelix::cli::noon
