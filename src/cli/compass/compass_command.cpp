/*
 * Checks a compass against computed bearings and returns texts, files and a status, with no
 * reading or writing of its own. runCompass hands the runner a table of functions: the runner asks
 * compassNeeds what to read, opens it, then calls compassWork, which unpacks those inputs for
 * workCompass. That picks the work by mode, and workLog takes the log mode with its optional plot.
 * A fault found on the way comes back as a failed outcome in place of the report.
 */
#include "cli/compass/compass_command.h"

#include <string>

#include "cli/companion_runner.h"
#include "cli/compass/compass_report.h"
#include "cli/compass/deviation_plot.h"
#include "cli/log_file.h"
#include "cli/time_of_making.h"
#include "daysights/compass_log.h"
#include "daysights/compass_swing.h"
#include "draw/paper_fit.h"
#include "draw/render.h"

namespace tabrelix::cli::compass {

namespace {

constexpr std::string_view commandName = "tabrelix compass";

// A fault in the log ends the work before the swing, with status 65 and a line for each fault
// kept. A swing without a card still gives its report, unless a plot was asked for: then the
// outcome fails and the report is dropped.
CommandOutcome workLog(const CompassRequest& request, const tabrelix::almanac::Almanac& almanac,
                       std::string_view logText, std::string_view logName,
                       std::string_view created) {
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
      almanac, request.almanac.ut1MinusUtcS(), log,
      request.keepAll ? daysights::CardFit::keepAll : daysights::CardFit::leaveOutStandouts);
  if (!swing) return failedOutcome(commandName, std::string(logName) + ": " + swing.reason(), 65);
  CommandOutcome o;
  o.out = swingReport(request, *swing);
  if (request.plotPath) {
    if (!swing->card)
      return failedOutcome(commandName, "no deviation card to draw: " + swing->card.reason(), 65);
    try {
      draw::Drawing plot = deviationCard(*swing, *swing->card, "Deviation card");
      plot.info.created = std::string(created);
      // Dereferenced without a test, so the path must be one that formatForFileName finds a format
      // for. Only a PDF is fitted to the paper, turned landscape.
      const draw::Format format = *draw::formatForFileName(*request.plotPath);
      if (format == draw::Format::pdf)
        plot = draw::fittedToPaper(
            plot, draw::landscape({request.paper.widthPt, request.paper.heightPt}));
      o.files.push_back({*request.plotPath, draw::renderToBytes(plot, format)});
    } catch (const draw::DrawError& error) {
      return failedOutcome(commandName,
                           "cannot draw the deviation card: " + std::string(error.what()));
    }
  }
  return o;
}

}  // namespace

CommandOutcome workCompass(const CompassRequest& request, const tabrelix::almanac::Almanac& almanac,
                           std::string_view logText, std::string_view logName,
                           std::string_view created) {
  switch (request.mode) {
    case CompassMode::log:
      return workLog(request, almanac, logText, logName, created);
    case CompassMode::observation: {
      const auto dr = tabrelix::ship::positionAt(request.track, request.atSec);
      const auto azimuth = daysights::bodyAzimuth(almanac, request.almanac.ut1MinusUtcS(),
                                                  request.body, request.atSec, dr);
      if (!azimuth) return failedOutcome(commandName, azimuth.reason());
      CommandOutcome o;
      o.out = observationReport(request, *azimuth);
      return o;
    }
    case CompassMode::amplitude: {
      const auto amplitude =
          daysights::sunAmplitude(almanac, request.almanac.ut1MinusUtcS(), request.track,
                                  request.date, request.event, request.sextant);
      if (!amplitude) return failedOutcome(commandName, amplitude.reason());
      // amplitudeReport leaves the compass error out when the chosen moment is missing, so a
      // bearing given for such a moment is refused here first.
      if (const auto fault = amplitudeBearingFault(request, *amplitude))
        return failedOutcome(commandName, *fault);
      CommandOutcome o;
      o.out = amplitudeReport(request, *amplitude);
      return o;
    }
  }
  return failedOutcome(commandName, "nothing to work");
}

namespace {

// What a run needs: the compass log in the log mode, the almanac, the curve's file.
RunNeeds compassNeeds(const CompassRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  // Left unset in the other modes, so that readLog reads no log and checkOutputs compares the plot
  // with none.
  if (request.mode == CompassMode::log) needs.logPath = request.logPath;
  needs.ephemeris = request.almanac.ephemeris;
  if (request.plotPath) needs.outputs.push_back({"plot", *request.plotPath});
  needs.stamped = request.plotPath.has_value();
  return needs;
}

CommandOutcome compassWork(const CompassRequest& request, CompanionInputs& inputs) {
  // The pointer is set only when the needs name an almanac folder, which compassNeeds takes from
  // the request. The log's text is empty in the modes that read none.
  return workCompass(request, *inputs.almanac, inputs.logText ? *inputs.logText : std::string(),
                     logNameOfFaults(request.logPath), isoTimeOf(inputs.madeAt));
}

constexpr Companion<CompassRequest> compassCompanion{
    .command = commandName,
    .log = LogKind::compassLog,
    .read = readCompassRequest,
    .help = compassHelpText,
    .needs = compassNeeds,
    .work = compassWork,
};

}  // namespace

int runCompass(std::span<const std::string_view> arguments) {
  return runCompanion(compassCompanion, arguments);
}

}  // namespace tabrelix::cli::compass
