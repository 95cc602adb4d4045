/*
 * Marks a student's working and turns the result into texts and an exit status, writing nothing
 * itself. The runner calls in through the companion table, which ties together reading the
 * arguments, stating the needs and doing the work. Reading the working comes first, and its faults
 * end the run before any marking.
 */
#include "cli/check/check_command.h"

#include "cli/check/check_report.h"
#include "cli/companion_runner.h"
#include "cli/log_file.h"
#include "cli/sight_figures.h"
#include "tutor/marking.h"
#include "tutor/working.h"

namespace tabrelix::cli::check {

namespace {

constexpr std::string_view commandName = "tabrelix check";

// What a run needs: the working; its trouble is status 2, as diff's.
RunNeeds checkNeeds(const CheckRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  needs.logPath = request.workingPath;
  needs.troubleStatus = 2;
  needs.ephemeris = request.ephemeris;
  return needs;
}

// The inputs are passed on as well, so that a fault in the almanac's files can be told with their
// folder.
CommandOutcome checkWork(const CheckRequest& request, CompanionInputs& inputs) {
  return workCheck(request, inputs.logText.value_or(""), inputs.almanac, &inputs);
}

constexpr Companion<CheckRequest> checkCompanion{
    .command = commandName,
    .log = LogKind::working,
    .read = readCheckRequest,
    .help = checkHelpText,
    .needs = checkNeeds,
    .work = checkWork,
};

}  // namespace

CommandOutcome workCheck(const CheckRequest& request, std::string_view workingText,
                         const tabrelix::almanac::Almanac* almanac, const CompanionInputs* inputs) {
  const std::string name = logNameOfFaults(request.workingPath);
  const tutor::Working working = tutor::readWorking(workingText);
  // Every fault is reported, one a line as name:line: message, and nothing is marked.
  if (!working.faults.empty()) {
    CommandOutcome outcome{2, {}, {}, {}};
    for (const auto& fault : working.faults)
      outcome.err += name + ":" + std::to_string(fault.line) + ": " + fault.message + "\n";
    return outcome;
  }
  // Without an almanac the look-up is empty, and marking goes on with what the working itself
  // gives.
  const auto marked =
      tutor::markWorking(working, almanac ? sightFigures(*almanac) : tutor::AlmanacLookup{});
  if (!marked) {
    // The almanac's files found wanting are the run's trouble, not the
    // working's: told as every companion tells them, with the folder read.
    if (inputs)
      if (auto fault = almanacFolderFault(marked.reason(), *inputs))
        return {2, {}, std::string(commandName) + ": " + *fault + "\n", {}};
    return {2, {}, name + ": " + marked.reason() + "\n", {}};
  }
  CommandOutcome outcome;
  outcome.out = markingReport(*marked);
  outcome.outIsText = true;
  // The outcome's own status stays 0; the 1 comes from this step, which runs once the report is
  // written.
  if (marked->rulesBroken > 0) outcome.thenRun = [] { return 1; };
  return outcome;
}

int runCheck(std::span<const std::string_view> arguments) {
  return runCompanion(checkCompanion, arguments);
}

}  // namespace tabrelix::cli::check
