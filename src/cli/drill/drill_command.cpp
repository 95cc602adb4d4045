#include "cli/drill/drill_command.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cli/companion_runner.h"
#include "cli/drill/drill_sheet.h"
#include "cli/drill/graded_working.h"
#include "cli/log_file.h"
#include "cli/report_text.h"
#include "cli/sight_figures.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "drill/drill_key.h"
#include "drill/line_grade.h"
#include "drill/practice_sights.h"

namespace tabrelix::cli::drill {

namespace {

constexpr std::string_view commandName = "tabrelix drill";

// The eight points of the compass a bearing is nearest, for the student.
std::string_view compassPoint(double bearingDeg) {
  static constexpr std::string_view points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  return points[static_cast<int>(std::floor(bearingDeg / 45 + 0.5)) % 8];
}

// A position as the grade writes it, "54°08.7'N 138°03.7'W".
std::string positionText(const tabrelix::ship::GeoPoint& p) {
  return latitudeText(p.latDeg) + " " + longitudeText(p.lonDeg);
}

// The truth, and how far and which way the fix lies from it against the mark.
std::string truthAndGrade(const tabrelix::drill::KeyTruth& key, const tabrelix::drill::Grade& grade,
                          double passNm) {
  return "The truth " + positionText(key.position) + " at " +
         tabrelix::almanac::formatUtcText(key.fixTimeSec) + "\n" + "Your fix lies " +
         fixed(grade.distanceNm, 1) + " NM " + bearingText(grade.bearingDeg) + " (" +
         std::string(compassPoint(grade.bearingDeg)) +
         ") of the truth: " + (grade.passed ? "pass" : "not passed") + ", the mark is " +
         fixed(passNm, 1) + " NM.\n";
}

// An intercept as the form writes it, "2.3 T".
std::string interceptText(double towardNm) {
  return fixed(std::fabs(towardNm), 1) + (towardNm < 0 ? " A" : " T");
}

// A signed figure to one place with its sign, "+2.7".
std::string signedText(double value) {
  const std::string text = fixed(value, 1);
  return text.front() == '-' ? text : "+" + text;
}

// What the student should look at in a line that disagrees with the key,
// one row a line, most likely cause first.
std::string lineFaults(const tabrelix::drill::LineMark& m) {
  using namespace tabrelix::drill;
  std::string t;
  if (!m.apAsTheTables)
    t += "  AP: yours is no AP the tables are entered at (the whole degree of latitude, the\n"
         "      longitude that makes LHA whole); the nearest is " +
         positionText(m.right.ap) + "\n";
  if (m.hoOff)
    t += "  Ho: yours " + degreesMinutes(m.rightHoDeg + *m.hoOffMin / 60) + ", the right " +
         degreesMinutes(m.rightHoDeg) + " (" + signedText(*m.hoOffMin) + "', more than " +
         fixed(hoToleranceMin, 1) + "')\n";
  if (m.hcOff)
    t += "  Hc: yours " + degreesMinutes(m.right.hcDeg + *m.hcOffMin / 60) +
         ", the right from your AP " + degreesMinutes(m.right.hcDeg) + " (" +
         signedText(*m.hcOffMin) + "', more than " + fixed(hcToleranceMin, 1) + "')\n";
  if (m.znOff)
    t += "  Zn: yours " + fixed(normalizedDeg(m.right.znDeg + m.znOffDeg), 1) +
         "°, the right from your AP " + fixed(m.right.znDeg, 1) + "° (" + signedText(m.znOffDeg) +
         "°, more than " + fixed(znToleranceDeg, 1) + "°)\n";
  if (m.lineOff)
    t += "  the line: yours passes " + fixed(std::fabs(m.lineOffNm), 1) +
         " NM from the right one (more than " + fixed(lineToleranceNm, 1) +
         " NM),\n    whose intercept from your AP is " + interceptText(m.right.interceptNm) + "\n";
  return t;
}

}  // namespace

CommandOutcome workLinesGrade(const DrillCliRequest& request, const tabrelix::drill::KeyTruth& key,
                              std::span<const std::string> workingTexts) {
  std::vector<tabrelix::drill::StudentLine> lines;
  std::vector<std::string> sources(key.sights.size());
  for (std::size_t i = 0; i < request.workingPaths.size() && i < workingTexts.size(); ++i) {
    const std::string name = logNameOfFaults(request.workingPaths[i]);
    const auto line = studentLineOf(workingTexts[i], key, name);
    if (!line) return failedOutcome(commandName, line.reason(), 65);
    if (!sources[line->sight].empty())
      return failedOutcome(commandName,
                           name + ": sight " + std::to_string(line->sight + 1) +
                               " again, expected one working a sight (" + sources[line->sight] +
                               " is of it too)",
                           65);
    sources[line->sight] = name;
    lines.push_back(*line);
  }
  const auto graded = tabrelix::drill::gradeLines(key, lines, request.passNm);
  if (!graded)
    return failedOutcome(commandName,
                         logNameOfFaults(request.gradeKeyPath) + ": " + graded.reason(), 65);
  CommandOutcome outcome;
  outcome.outIsText = true;
  std::string& t = outcome.out;
  std::vector<std::size_t> disagreeing;
  for (std::size_t s = 0; s < key.sights.size(); ++s) {
    const auto& sight = key.sights[s];
    t += "Sight " + std::to_string(s + 1) + ", " + sight.body + " at " +
         tabrelix::almanac::formatUtcText(sight.timeSec);
    const auto mark = std::find_if(graded->lines.begin(), graded->lines.end(),
                                   [&](const auto& m) { return m.sight == s; });
    if (mark == graded->lines.end()) {
      t += ": no working given\n";
      continue;
    }
    const auto& line = lines[static_cast<std::size_t>(mark - graded->lines.begin())];
    t += " (" + sources[s] + "): ";
    if (mark->agrees()) {
      t += "agrees with the key\n  intercept " + interceptText(line.interceptNm) + ", Zn " +
           fixed(line.znDeg, 1) + "°, from AP " + positionText(line.ap) + "\n";
    } else {
      disagreeing.push_back(s + 1);
      t += "disagrees with the key\n" + lineFaults(*mark);
    }
  }
  if (!disagreeing.empty()) {
    t += "Look first at sight " + std::to_string(disagreeing.front());
    t += disagreeing.size() > 1
             ? " (" + std::to_string(disagreeing.size()) + " lines disagree with the key).\n"
             : ".\n";
  }
  if (!graded->fix) {
    t += lines.size() < 2 ? "One line gives no fix: not passed.\n"
                          : "Your lines do not cut: no fix, not passed.\n";
    return outcome;
  }
  t += "Your lines cross at " + positionText(graded->fix->position) + " (" +
       std::to_string(lines.size()) + " lines run to the fix time)\n";
  t += truthAndGrade(key, graded->grade, request.passNm);
  return outcome;
}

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
  outcome.files.push_back({request.keyPath, keyText(*made, sightFigures(almanac))});
  if (!request.workingsPrefix.empty())
    for (std::size_t i = 0; i < made->sights.size(); ++i)
      outcome.files.push_back({workingPath(request.workingsPrefix, static_cast<int>(i + 1)),
                               blankWorkingText(*made, i)});
  return outcome;
}

CommandOutcome workGrade(const DrillCliRequest& request, std::string_view keyText,
                         std::span<const std::string> workingTexts) {
  const auto key = tabrelix::drill::readKeyTruth(keyText);
  if (!key)
    return failedOutcome(commandName, logNameOfFaults(request.gradeKeyPath) + ": " + key.reason(),
                         65);
  if (!request.workingPaths.empty()) return workLinesGrade(request, *key, workingTexts);
  const auto grade = tabrelix::drill::gradeFix(key->position, request.studentFix, request.passNm);
  CommandOutcome outcome;
  outcome.outIsText = true;
  outcome.out = "Your fix " + positionText(request.studentFix) + "\n";
  outcome.out += truthAndGrade(*key, grade, request.passNm);
  return outcome;
}

namespace {

// What a run needs: the almanac and the files for a sheet; the key for a grading.
RunNeeds drillNeeds(const DrillCliRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  if (!request.gradeKeyPath.empty()) {
    needs.logPath = request.gradeKeyPath;
    needs.moreLogPaths = request.workingPaths;
    needs.moreLogKind = LogKind::working;
    return needs;
  }
  needs.ephemeris = request.ephemeris;
  if (request.sheetPath != "-") needs.outputs.push_back({"SHEET", request.sheetPath});
  needs.outputs.push_back({"key", request.keyPath});
  if (!request.workingsPrefix.empty())
    for (int i = 1; i <= request.drill.bodies; ++i)
      needs.outputs.push_back({"workings", workingPath(request.workingsPrefix, i)});
  return needs;
}

CommandOutcome drillWork(const DrillCliRequest& request, CompanionInputs& inputs) {
  if (!request.gradeKeyPath.empty())
    return workGrade(request, inputs.logText.value_or(""), inputs.moreLogTexts);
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
