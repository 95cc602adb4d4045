#include "cli/compass/compass_command.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cli/compass/compass_report.h"
#include "cli/compass/deviation_plot.h"
#include "cli/log_file.h"
#include "cli/output_file.h"
#include "cli/printable_text.h"
#include "core/checked_write.h"
#include "daysights/compass_log.h"
#include "daysights/compass_swing.h"
#include "draw/render.h"
#include "terminal/signals.h"

namespace tabrelix::cli::compass {

namespace {

constexpr std::string_view commandName = "tabrelix compass";

CommandOutcome workLog(const CompassRequest& request, const tabrelix::almanac::Almanac& almanac,
                       std::string_view logText, std::string_view logName) {
  const daysights::CompassLog log = daysights::readCompassLog(logText);
  if (!log.faults.empty()) {
    CommandOutcome o;
    o.status = 65;
    for (const auto& f : log.faults) o.err += tabrelix::fix::formatLogFault(logName, f) + "\n";
    const std::string more = tabrelix::fix::moreFaultsLine(log.faultsNotKept);
    if (!more.empty()) o.err += more + "\n";
    return o;
  }
  const auto swing = daysights::workSwing(
      almanac, request.ut1MinusUtcS, log,
      request.keepAll ? daysights::CardFit::keepAll : daysights::CardFit::leaveOutStandouts);
  if (!swing) return failedOutcome(commandName, std::string(logName) + ": " + swing.reason(), 65);
  CommandOutcome o;
  o.out = swingReport(request, *swing);
  if (request.plotPath) {
    if (!swing->card)
      return failedOutcome(commandName, "no deviation curve to draw: " + swing->card.reason(), 65);
    try {
      o.files.push_back(
          {*request.plotPath, draw::renderToBytes(deviationPlot(*swing->card, "Deviation curve"),
                                                  *draw::formatForFileName(*request.plotPath))});
    } catch (const draw::DrawError& error) {
      return failedOutcome(commandName,
                           "cannot draw the deviation curve: " + std::string(error.what()));
    }
  }
  return o;
}

int runCompassCommand(std::span<const std::string_view> arguments) {
  const Result<CompassRequest> reading = readCompassRequest(arguments);
  if (!reading) return reportUsageFault(commandName, reading.reason());
  const CompassRequest& request = *reading;
  if (request.standard)
    return answerStandardAction(*request.standard, commandName, compassHelpText());
  if (request.plotPath && request.mode == CompassMode::log &&
      isTheLogFile(*request.plotPath, request.logPath))
    return reportUsageFault(commandName, "--plot '" + *request.plotPath +
                                             "' is the compass log, expected another file");
  std::string logText;
  if (request.mode == CompassMode::log) {
    LogFile log = readLogFile(request.logPath, "a compass log");
    if (!log.text) return reportFailure(commandName, log.text.reason(), log.status);
    logText = std::move(log.text).value();
  }
  if (request.ephemerisGiven) ::unsetenv("SE_EPHE_PATH");
  const auto opened = tabrelix::almanac::Almanac::open(request.ephemerisPath);
  if (!opened) return reportFailure(commandName, opened.reason());
  const CommandOutcome outcome =
      workCompass(request, *opened, logText, logNameOfFaults(request.logPath));
  if (outcome.status != 0 || outcome.files.empty()) return writeOutcomeTexts(outcome, commandName);
  const std::string shown = printableText(outcome.err);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  installExitSignalHandlers();
  std::signal(SIGPIPE, SIG_IGN);
  const std::string fault = writeFilesTogether(outcome.files, [&] {
    writeChecked(stdout, outcome.out);
    flushChecked(stdout);
  });
  if (!fault.empty()) return reportFailure(commandName, fault);
  return 0;
}

}  // namespace

CommandOutcome workCompass(const CompassRequest& request, const tabrelix::almanac::Almanac& almanac,
                           std::string_view logText, std::string_view logName) {
  switch (request.mode) {
    case CompassMode::log:
      return workLog(request, almanac, logText, logName);
    case CompassMode::observation: {
      const auto dr = tabrelix::ship::positionAt(request.track, request.atSec);
      const auto azimuth =
          daysights::bodyAzimuth(almanac, request.ut1MinusUtcS, request.body, request.atSec, dr);
      if (!azimuth) return failedOutcome(commandName, azimuth.reason());
      CommandOutcome o;
      o.out = observationReport(request, *azimuth);
      return o;
    }
    case CompassMode::amplitude: {
      const auto amplitude = daysights::sunAmplitude(almanac, request.ut1MinusUtcS, request.track,
                                                     request.date, request.event, request.sextant);
      if (!amplitude) return failedOutcome(commandName, amplitude.reason());
      if (const auto fault = amplitudeBearingFault(request, *amplitude))
        return failedOutcome(commandName, *fault);
      CommandOutcome o;
      o.out = amplitudeReport(request, *amplitude);
      return o;
    }
  }
  return failedOutcome(commandName, "nothing to work");
}

int runCompass(std::span<const std::string_view> arguments) {
  return runGuarded(commandName, [&] { return runCompassCommand(arguments); });
}

}  // namespace tabrelix::cli::compass
