#include "cli/drill/drill_command.h"

#include <cmath>
#include <string>

#include "cli/companion_runner.h"
#include "cli/drill/drill_sheet.h"
#include "cli/log_file.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "drill/drill_key.h"
#include "drill/practice_sights.h"

namespace tabrelix::cli::drill {

namespace {

constexpr std::string_view commandName = "tabrelix drill";

// The eight points of the compass a bearing is nearest, for the student.
std::string_view compassPoint(double bearingDeg) {
  static constexpr std::string_view points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  return points[static_cast<int>(std::floor(bearingDeg / 45 + 0.5)) % 8];
}

}  // namespace

CommandOutcome workDrill(const DrillCliRequest& request,
                         const tabrelix::almanac::Almanac& almanac) {
  const auto made = tabrelix::drill::makeDrill(almanac, request.drill);
  if (!made) return failedOutcome(commandName, made.reason());
  CommandOutcome outcome;
  const std::string sheet = sheetText(*made);
  if (request.sheetPath == "-")
    outcome.out = sheet;
  else
    outcome.files.push_back({request.sheetPath, sheet});
  outcome.files.push_back({request.keyPath, keyText(*made)});
  if (!request.workingsPrefix.empty())
    for (std::size_t i = 0; i < made->sights.size(); ++i)
      outcome.files.push_back({workingPath(request.workingsPrefix, static_cast<int>(i + 1)),
                               blankWorkingText(*made, i)});
  return outcome;
}

CommandOutcome workGrade(const DrillCliRequest& request, std::string_view keyText) {
  const auto truth = tabrelix::drill::readKeyTruth(keyText);
  if (!truth)
    return failedOutcome(commandName, logNameOfFaults(request.gradeKeyPath) + ": " + truth.reason(),
                         65);
  const auto grade = tabrelix::drill::gradeFix(truth->position, request.studentFix, request.passNm);
  CommandOutcome outcome;
  outcome.outIsText = true;
  outcome.out = "Your fix " + latitudeText(request.studentFix.latDeg) + " " +
                longitudeText(request.studentFix.lonDeg) + "\n";
  outcome.out += "The truth " + latitudeText(truth->position.latDeg) + " " +
                 longitudeText(truth->position.lonDeg) + " at " +
                 tabrelix::almanac::formatUtcText(truth->fixTimeSec) + "\n";
  outcome.out += "Your fix lies " + fixed(grade.distanceNm, 1) + " NM " +
                 bearingText(grade.bearingDeg) + " (" +
                 std::string(compassPoint(grade.bearingDeg)) +
                 ") of the truth: " + (grade.passed ? "pass" : "not passed") + ", the mark is " +
                 fixed(request.passNm, 1) + " NM.\n";
  return outcome;
}

namespace {

// What a run needs: the almanac and the files for a sheet; the key for a grading.
RunNeeds drillNeeds(const DrillCliRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  if (!request.gradeKeyPath.empty()) {
    needs.logPath = request.gradeKeyPath;
    return needs;
  }
  needs.ephemeris = EphemerisFolder{request.ephemerisPath, request.ephemerisGiven};
  if (request.sheetPath != "-") needs.outputs.push_back({"SHEET", request.sheetPath});
  needs.outputs.push_back({"key", request.keyPath});
  if (!request.workingsPrefix.empty())
    for (int i = 1; i <= request.drill.bodies; ++i)
      needs.outputs.push_back({"workings", workingPath(request.workingsPrefix, i)});
  return needs;
}

CommandOutcome drillWork(const DrillCliRequest& request, CompanionInputs& inputs) {
  if (!request.gradeKeyPath.empty()) return workGrade(request, inputs.logText.value_or(""));
  return workDrill(request, *inputs.almanac);
}

constexpr Companion<DrillCliRequest> drillCompanion{
    .command = commandName,
    .log = LogKind::drillKey,
    .read = readDrillRequest,
    .help = drillHelpText,
    .needs = drillNeeds,
    .work = drillWork,
};

}  // namespace

int runDrill(std::span<const std::string_view> arguments) {
  return runCompanion(drillCompanion, arguments);
}

}  // namespace tabrelix::cli::drill
