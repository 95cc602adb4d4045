// The grading of a student's own lines against a drill's key: each blank
// working filled in with the key's right working agrees with the key and
// crosses near the truth, the grade's distance agrees with a haversine
// worked here, a slip in one working is found in that sheet and no other,
// and a working the grade cannot read is bad data with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cli/check/check_command.h"
#include "cli/drill/drill_command.h"
#include "cli/drill/drill_fixtures.h"
#include "cli/drill/drill_request.h"
#include "cli/drill/drill_sheet.h"
#include "cli/drill/graded_working.h"
#include "cli/sight_figures.h"
#include "drill/drill_key.h"
#include "drill/line_grade.h"
#include "drill/practice_sights.h"
#include "plan/built_in_almanac.h"
#include "tutor/marking.h"
#include "tutor/working.h"

namespace tabrelix::cli::drill {
namespace {

using tabrelix::plan::testing::theAlmanac;

using testing::drillOf;
using testing::keyOf;

// The key's right working of sight `n` (1 up), as a teacher copies it from
// the key's text onto the student's blank working: every row of it, from
// the UT to the intercept.
std::string rightRowsFromKey(const std::string& key, std::size_t n) {
  // The colon and space end the number, so a search for sight 1 can't stop at a heading for sight
  // 10. A failed EXPECT doesn't end the function, but a position of npos carries through the later
  // finds, and the result is then an empty string.
  std::size_t at = key.find("# Sight " + std::to_string(n) + ": ");
  EXPECT_NE(at, std::string::npos);
  at = key.find("# The right working", at);
  EXPECT_NE(at, std::string::npos);
  std::string rows;
  // Each turn steps from one line break to the line after it. The first turn leaves the rest of
  // the "# The right working" line behind, so that heading is not copied as a row.
  while ((at = key.find('\n', at)) != std::string::npos) {
    ++at;
    // On a last line with no line break the inner find gives npos. The length is then larger than
    // what is left, and substr cuts it at the end of the key.
    const std::string line = key.substr(at, key.find('\n', at) - at);
    // The rows stand in the key as comments indented by three spaces. The first line without that
    // prefix ends them, so a note written as "# Note" is not taken.
    if (line.rfind("#   ", 0) != 0) break;
    // Four characters go, the "#" and its three spaces, so "#   Zn        233.6" becomes "Zn
    // 233.6", a row that starts in the first column as a student's does.
    rows += line.substr(4) + "\n";
  }
  return rows;
}

// Every blank working of the drill filled in from its key.
std::vector<std::string> filledWorkings(const tabrelix::drill::Drill& d) {
  const std::string key = keyOf(d);
  std::vector<std::string> out;
  // The drill's sights count from 0 and the key's headings from 1, hence i for the blank working
  // and i + 1 for the key's rows.
  for (std::size_t i = 0; i < d.sights.size(); ++i)
    out.push_back(blankWorkingText(d, i) + rightRowsFromKey(key, i + 1));
  return out;
}

// The great-circle distance (NM) by the haversine, worked apart from the program.
double haversineNm(const tabrelix::ship::GeoPoint& a, const tabrelix::ship::GeoPoint& b) {
  constexpr double r = std::numbers::pi / 180;
  // The longitude difference needs no wrapping at 180°. From 179.9 to -179.9 it is -359.8, half of
  // that is -179.9, and its squared sine equals that of 0.1°, half the true difference of 0.2°.
  const double h = std::pow(std::sin((b.latDeg - a.latDeg) * r / 2), 2) +
                   std::cos(a.latDeg * r) * std::cos(b.latDeg * r) *
                       std::pow(std::sin((b.lonDeg - a.lonDeg) * r / 2), 2);
  // Twice the arcsine is the angle at the earth's centre in radians. Dividing by r gives degrees,
  // and each degree of arc is 60 NM, so 0.02° of latitude comes out as 1.2 NM.
  return 2 * std::asin(std::sqrt(h)) / r * 60;
}

// The lines of the workings, read as the grade reads them.
std::vector<tabrelix::drill::StudentLine> linesOf(const std::vector<std::string>& workings,
                                                  const tabrelix::drill::KeyTruth& key) {
  std::vector<tabrelix::drill::StudentLine> lines;
  for (const std::string& w : workings) {
    const auto line = studentLineOf(w, key, "w");
    // ASSERT can't be used in a function that returns a value. A working that fails is reported
    // here with its text and left out of the result, so a caller must compare the counts before
    // relying on the order of the lines.
    EXPECT_TRUE(line) << line.reason() << "\n" << w;
    if (line) lines.push_back(*line);
  }
  return lines;
}

TEST(DrillLinesGrade, TheKeysOwnWorkingAgreesAndCrossesNearTheTruthIn200Seeds) {
  int passed = 0, fixes = 0;
  double worstOff = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The remainder runs 1, 2, 0, so the drills have 4, 5 and 3 sights in turn and each size is
    // graded many times.
    const tabrelix::drill::Drill d = drillOf(seed, 3 + static_cast<int>(seed % 3));
    const auto key = tabrelix::drill::readKeyTruth(keyOf(d));
    ASSERT_TRUE(key) << key.reason();
    const auto lines = linesOf(filledWorkings(d), *key);
    // linesOf drops what it can't read. Without this stop a short list would go on to be graded as
    // if the student had left a sight out.
    ASSERT_EQ(lines.size(), d.sights.size());
    const auto graded = tabrelix::drill::gradeLines(*key, lines, 1.5);
    ASSERT_TRUE(graded) << graded.reason();
    for (const auto& m : graded->lines) {
      // The offsets of Hc and Ho are optional, so the message prints 0 where the grade has none.
      // The sight is held from 0 and printed from 1, as the key numbers it.
      EXPECT_TRUE(m.agrees()) << "sight " << m.sight + 1 << ": line " << m.lineOffNm << " NM, Zn "
                              << m.znOffDeg << ", Hc " << m.hcOffMin.value_or(0) << "', Ho "
                              << m.hoOffMin.value_or(0) << "'";
      // The offset is signed, so its size is taken before the largest is kept. This figure is only
      // printed at the end; the test itself rests on agrees().
      worstOff = std::max(worstOff, std::fabs(m.lineOffNm));
    }
    // A seed without a fix is passed over here but not forgiven, as the count of fixes after the
    // loop must still be 200.
    if (!graded->fix) continue;
    ++fixes;
    // The distance the grade gives is the great circle's, worked apart.
    EXPECT_NEAR(graded->grade.distanceNm, haversineNm(key->position, graded->fix->position), 1e-6);
    if (graded->grade.passed) ++passed;
  }
  EXPECT_EQ(fixes, 200);
  // Up to 10 of the 200 fixes may miss the 1.5 NM mark even with right workings, because the
  // sights themselves carry errors. Agreement with the key is asked of every line, a pass only of
  // 95 %.
  EXPECT_GE(passed, 190) << "of " << fixes;
  std::printf("the key's own lines: worst %.2f NM from the right line, %d of %d fixes pass\n",
              worstOff, passed, fixes);
}

// A working with one row changed as a student slips: `from` replaced by `to`.
std::string withSlip(std::string working, const std::string& from, const std::string& to) {
  // Only the first match is changed. A caller puts a line break before a row's name where the same
  // letters could also turn up inside another row.
  const std::size_t at = working.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in\n" << working;
  // replace throws when its position is npos, so a text that isn't found leaves the working as it
  // was and the failed EXPECT above tells why.
  if (at != std::string::npos) working.replace(at, from.size(), to);
  return working;
}

// The value the working gives a row, as written.
std::string valueOf(const std::string& working, tabrelix::tutor::RowName name) {
  const auto read = tabrelix::tutor::readWorking(working);
  const auto* row = read.find(name);
  EXPECT_NE(row, nullptr);
  // The text is given back exactly as written, not as a number printed again, so that withSlip can
  // search the working for it.
  return row ? row->value.text : "";
}

TEST(DrillLinesGrade, TheSheetWithASlipIsTheOneThatDisagrees) {
  using tabrelix::tutor::RowName;
  const tabrelix::drill::Drill d = drillOf(7);
  const auto key = tabrelix::drill::readKeyTruth(keyOf(d));
  ASSERT_TRUE(key);
  const std::vector<std::string> right = filledWorkings(d);
  // These values come from sight 2, index 1. Reading them from the filled working keeps the
  // searched text the same as the row, to the last digit and letter.
  const std::string zn = valueOf(right[1], RowName::zn);
  const std::string intercept = valueOf(right[1], RowName::intercept);
  const std::string ho = valueOf(right[1], RowName::ho);
  // Only the last letter changes, so "11.1 T" would become "11.1 A". The line then lies as far
  // from the AP as before but on its other side.
  const std::string flipped = intercept.back() == 'T'
                                  ? intercept.substr(0, intercept.size() - 1) + "A"
                                  : intercept.substr(0, intercept.size() - 1) + "T";
  // stoi stops at the space after the degrees, and the minutes are put back unread: "41 14.1"
  // becomes "42 14.1", a slip of exactly 60.0'.
  const std::string hoOut = std::to_string(std::stoi(ho) + 1) + ho.substr(ho.find(' '));
  const double znDeg = std::stod(zn);
  char otherZn[16];
  // The opposite direction, kept below 360: 233.6 gives 413.6 and then 53.6. One decimal matches
  // the way the working writes its Zn.
  std::snprintf(otherZn, sizeof otherZn, "%.1f", std::fmod(znDeg + 180, 360));  // the wrong rule
  struct Case {
    std::string name;
    std::string working;
    std::string says;
  };
  // Each case changes one row and leaves those after it alone. With Ho a degree out the intercept
  // row is still the right one, so the grade has to compare Ho itself and not just the line that
  // is drawn.
  const std::vector<Case> cases = {
      {"Toward and Away reversed",
       withSlip(right[1], "Intercept " + intercept, "Intercept " + flipped),
       "  the line: yours passes"},
      {"the Zn rule misapplied",
       withSlip(right[1], "Zn        " + zn, "Zn        " + std::string(otherZn)), "  Zn: yours "},
      {"Ho a degree out", withSlip(right[1], "\nHo        " + ho, "\nHo        " + hoOut),
       "  Ho: yours " + std::to_string(std::stoi(ho) + 1) + "°" + ho.substr(ho.find(' ') + 1) +
           "', the right " + std::to_string(std::stoi(ho)) + "°" + ho.substr(ho.find(' ') + 1) +
           "' (+60.0', more than 0.3')\n"},
      {"an AP off the tables' rule", withSlip(right[1], "AP Lat    54 N", "AP Lat    54 10.0 N"),
       "  AP: yours is no AP the tables are entered at"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one slip never carries into the next and sheets 1 and 3 stay
    // right throughout.
    std::vector<std::string> workings = right;
    workings[1] = c.working;
    const std::vector<std::string_view> words = {"--grade", "key.txt", "s1", "s2", "s3"};
    const auto request = readDrillRequest(words);
    ASSERT_TRUE(request) << request.reason();
    const CommandOutcome out = workGrade(*request, keyOf(d), workings);
    // A line that disagrees is a result of grading, not a failure of the command, so the status
    // stays 0.
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_NE(out.out.find("(s1): agrees with the key"), std::string::npos) << out.out;
    // The heading and the reason are searched for as one string. The slip must therefore be the
    // first thing said under sight 2, not merely appear somewhere in the output.
    EXPECT_NE(out.out.find("(s2): disagrees with the key\n" + c.says), std::string::npos)
        << out.out;
    EXPECT_NE(out.out.find("(s3): agrees with the key"), std::string::npos) << out.out;
    EXPECT_NE(out.out.find("Look first at sight 2.\n"), std::string::npos) << out.out;
  }
}

TEST(DrillLinesGrade, WorkingsGivenInAnyOrderOrLeftOutAreMatchedByTheirSight) {
  const tabrelix::drill::Drill d = drillOf(7);
  const std::vector<std::string> right = filledWorkings(d);
  const std::vector<std::string_view> words = {"--grade", "k", "c", "a"};
  const auto request = readDrillRequest(words);
  ASSERT_TRUE(request);
  // Texts pair with file names by position: "c" holds sight 3 and "a" holds sight 1. The grade has
  // to find the sight from the rows inside, as neither the order nor the name gives it.
  const std::vector<std::string> texts = {right[2], right[0]};
  const CommandOutcome out = workGrade(*request, keyOf(d), texts);
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_NE(out.out.find("Sight 1, Arcturus at 2026-07-21 05:58:46 UTC (a): agrees"),
            std::string::npos)
      << out.out;
  // A sight without a working keeps its place in the report and doesn't stop the other two from
  // being crossed.
  EXPECT_NE(out.out.find("Sight 2, Vega at 2026-07-21 06:01:46 UTC: no working given"),
            std::string::npos)
      << out.out;
  EXPECT_NE(out.out.find("(c): agrees"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Your lines cross at"), std::string::npos) << out.out;
  // One line alone makes no fix, and so no pass.
  const std::vector<std::string_view> one = {"--grade", "k", "a"};
  const CommandOutcome alone =
      workGrade(*readDrillRequest(one), keyOf(d), std::vector<std::string>{right[0]});
  // Too few lines to cross is still a graded answer, unlike a working that can't be read, so the
  // status is 0.
  EXPECT_EQ(alone.status, 0);
  EXPECT_NE(alone.out.find("One line gives no fix: not passed."), std::string::npos) << alone.out;
}

TEST(DrillLinesGrade, AWorkingTheGradeCannotUseIsBadDataNamedByFileAndLine) {
  const tabrelix::drill::Drill d = drillOf(7);
  const std::vector<std::string> right = filledWorkings(d);
  struct Case {
    std::string name, working, says;
  };
  const std::vector<Case> cases = {
      {"no Zn", withSlip(right[0], "Zn        233.6\n", ""),
       "w.txt: no Zn row: a line of position is drawn from its AP along its Zn"},
      {"no AP Lon", withSlip(right[0], "AP Lon ", "# AP Lon "), "w.txt: no AP Lon row"},
      {"no intercept, no Hc",
       withSlip(withSlip(right[0], "\nIntercept", "\n# Intercept"), "\nHc ", "\n# Hc "),
       "w.txt: no Intercept row"},
      {"no body", withSlip(right[0], "Body ", "# Body "),
       "w.txt: no Body row: the sight is named by the Body, Date and Time rows"},
      {"another time", withSlip(right[0], "05:58:46", "05:58:47"),
       "w.txt: Arcturus at 2026-07-21 05:58:47 UTC is no sight of this key, expected one of: "
       "Arcturus at 2026-07-21 05:58:46 UTC; Vega"},
      {"a row unread", withSlip(right[0], "Zn        233.6", "Zn        east"),
       "w.txt:" +
           std::to_string(
               1 + std::count(
                       right[0].begin(),
                       right[0].begin() + static_cast<std::ptrdiff_t>(right[0].find("\nZn ")) + 1,
                       '\n')) +
           ": Zn: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string_view> words = {"--grade", "k", "w.txt"};
    const CommandOutcome out =
        workGrade(*readDrillRequest(words), keyOf(d), std::vector<std::string>{c.working});
    // Bad data ends in status 65 with nothing on the normal output, so a half-graded sheet is
    // never printed beside the error.
    EXPECT_EQ(out.status, 65);
    EXPECT_TRUE(out.out.empty());
    EXPECT_NE(out.err.find(c.says), std::string::npos) << out.err;
  }
  // The same sight twice.
  const std::vector<std::string_view> twice = {"--grade", "k", "a.txt", "b.txt"};
  const CommandOutcome again =
      workGrade(*readDrillRequest(twice), keyOf(d), std::vector<std::string>{right[0], right[0]});
  // The first working of a sight is accepted and the second is the one named, here b.txt, although
  // the two texts are the same.
  EXPECT_EQ(again.status, 65);
  EXPECT_NE(again.err.find("b.txt: sight 1 again"), std::string::npos) << again.err;
  // The intercept left out is Ho less Hc.
  const std::vector<std::string_view> words = {"--grade", "k", "w.txt"};
  const CommandOutcome fromHc =
      workGrade(*readDrillRequest(words), keyOf(d),
                std::vector<std::string>{withSlip(right[0], "\nIntercept", "\n# Intercept")});
  EXPECT_EQ(fromHc.status, 0) << fromHc.err;
  // Hc and Ho are both still in the working, unlike the case above where Hc was hidden too. Ho is
  // the greater by 11.1', which makes the intercept T.
  EXPECT_NE(fromHc.out.find("agrees with the key\n  intercept 11.1 T"), std::string::npos)
      << fromHc.out;
}

TEST(DrillLinesGrade, AKeyWithoutItsSightsGradesAFixButNoLines) {
  // This key has its truth but no sight rows. That is enough to grade a position given with --fix,
  // but there is nothing to match a student's line against.
  const std::string key = "truth,2026-06-22 05:26:40,41.0000000,-65.5000000\n";
  const std::vector<std::string_view> words = {"--grade", "k", "w.txt"};
  const tabrelix::drill::Drill d = drillOf(7);
  const CommandOutcome out =
      workGrade(*readDrillRequest(words), key, std::vector<std::string>{filledWorkings(d)[0]});
  EXPECT_EQ(out.status, 65);
  EXPECT_NE(out.err.find("the key lists no sights"), std::string::npos) << out.err;
  // Each key opens with a truth row, and the second row is what spoils it: a run of 400, a first
  // sight numbered 2, a second truth, and a sight with an empty body.
  for (const char* bad :
       {"truth,2026-06-22 05:26:40,41,-65\nrun,400,2\n",
        "truth,2026-06-22 05:26:40,41,-65\nsight,2,Vega,2026-06-22 05:26:40,1,2,3\n",
        "truth,2026-06-22 05:26:40,41,-65\ntruth,2026-06-22 05:26:40,41,-65\n",
        "truth,2026-06-22 05:26:40,41,-65\nsight,1,,2026-06-22 05:26:40,1,2,3\n"}) {
    SCOPED_TRACE(bad);
    // The reader refuses the whole key instead of dropping the bad row, so no grade is made from
    // part of one.
    EXPECT_FALSE(tabrelix::drill::readKeyTruth(bad));
  }
}

// `tabrelix check` of a working: its outcome, and the status it ends in.
std::pair<CommandOutcome, int> checked(const std::string& working) {
  cli::check::CheckRequest request;
  request.workingPath = "w.txt";
  CommandOutcome out = cli::check::workCheck(request, working, &theAlmanac());
  // The check may leave its last step in thenRun, and the final status is then what that step
  // returns. It runs only when the first part ended in 0, and it has to run before out is moved
  // into the pair.
  const int status = out.status != 0 ? out.status : out.thenRun ? out.thenRun() : 0;
  return {std::move(out), status};
}

TEST(DrillCheckGrade, EveryWorkingFilledFromTheKeyIsAllRightToCheckAndPassesTheGrade) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const tabrelix::drill::Drill d = drillOf(seed, 3 + static_cast<int>(seed % 3));
    const std::vector<std::string> workings = filledWorkings(d);
    std::vector<std::string> names;
    std::vector<std::string_view> words = {"--grade", "key.txt"};
    for (std::size_t i = 0; i < workings.size(); ++i) {
      const auto [out, status] = checked(workings[i]);
      EXPECT_EQ(status, 0) << out.err << out.out << workings[i];
      // This is stricter than a status of 0: the report must also say outright that no row is at
      // fault.
      EXPECT_NE(out.out.find("No fault: every row you wrote is right."), std::string::npos)
          << out.out;
      // Every row from the sextant marked, the almanac's and Hs to Ho among them.
      for (const char* row : {"UT ", "Increment ", "Dec ", "Dip ", "Ha ", "Ho ", "Intercept "})
        EXPECT_NE(out.out.find(std::string("\n") + row), std::string::npos) << row << out.out;
      names.push_back("sight" + std::to_string(i + 1) + ".txt");
    }
    // The words are views into the strings of names, so they are taken only once names is full. A
    // push_back after that could move the strings and leave the views pointing at freed memory.
    for (const std::string& n : names) words.push_back(n);
    const auto request = readDrillRequest(words);
    ASSERT_TRUE(request) << request.reason();
    const CommandOutcome graded = workGrade(*request, keyOf(d), workings);
    EXPECT_EQ(graded.out.find("disagrees"), std::string::npos) << graded.out;
    // No --pass is given, so 1.5 NM is the default mark. All 40 of these seeds must pass, where
    // the run of 200 above allows a few to miss.
    EXPECT_NE(graded.out.find(": pass, the mark is 1.5 NM."), std::string::npos) << graded.out;
  }
}

TEST(DrillCheckGrade, AMisnamedBIsFoundByCheckAndItsLineByTheGrade) {
  using tabrelix::tutor::RowName;
  const tabrelix::drill::Drill d = drillOf(7);
  const std::vector<std::string> right = filledWorkings(d);
  // The student names b the other way and works every later row from it.
  const std::string b = valueOf(right[1], RowName::b);
  // The figure is kept and only the letter at its end is swapped, N for S or S for N.
  const std::string misnamed = b.substr(0, b.size() - 1) + (b.back() == 'N' ? "S" : "N");
  const std::size_t from = right[1].find("\nb ");
  ASSERT_NE(from, std::string::npos);
  // from is the line break before the b row, and from + 1 keeps that break. The right b and
  // everything below it are cut off, so no later row worked from the right value is left.
  const std::string upToB = right[1].substr(0, from + 1) + "b         " + misnamed + "\n";
  const auto carried = tabrelix::tutor::workedRows(tabrelix::tutor::readWorking(upToB));
  ASSERT_TRUE(carried) << carried.reason();
  std::string student = upToB;
  // The rows worked out may include ones the student's text already has, so only those after b are
  // added. This relies on RowName listing the rows in the order they are worked.
  for (const auto& [name, value] : *carried)
    if (static_cast<int>(name) > static_cast<int>(RowName::b))
      student += tabrelix::tutor::workingLine(name, value) + "\n";
  const auto [out, status] = checked(student);
  // Status 1 means the check ran and found a fault, as against 0 for a right working.
  EXPECT_EQ(status, 1) << out.out << out.err;
  EXPECT_NE(out.out.find("First fault: b"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("right from your own rows"), std::string::npos) << out.out;
  // Many later figures differ from the key's, but they follow correctly from the misnamed b, so
  // check counts a single broken rule.
  EXPECT_NE(out.out.find("Rules broken: 1."), std::string::npos) << out.out;
  const std::vector<std::string_view> words = {"--grade", "key.txt", "s1", "s2", "s3"};
  const CommandOutcome graded = workGrade(*readDrillRequest(words), keyOf(d),
                                          std::vector<std::string>{right[0], student, right[2]});
  // The grade compares with the key and not with the student's own rows, so the slip carried down
  // to the line shows here even though check calls the later rows right.
  EXPECT_NE(graded.out.find("(s2): disagrees with the key\n"), std::string::npos) << graded.out;
  EXPECT_NE(graded.out.find("Look first at sight 2.\n"), std::string::npos) << graded.out;
  EXPECT_EQ(graded.out.find("(s1): disagrees"), std::string::npos) << graded.out;
}

}  // namespace
}  // namespace tabrelix::cli::drill
