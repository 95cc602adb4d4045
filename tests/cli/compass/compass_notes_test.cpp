// A compass log with the navigator's remarks in a note column, quoted over
// several lines with commas inside as a spreadsheet writes them, set
// against doc/examples/compass.csv without them: the same swing, the same
// card and every output byte for byte the same, as the sight log's note
// leaves `tabrelix fix`'s outputs; a quote left open is one fault at its
// line.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cells/log_cells.h"
#include "cli/compass/compass_command.h"
#include "cli/fix/built_in_almanac.h"
#include "daysights/compass_log.h"
#include "daysights/compass_swing.h"

namespace tabrelix::cli::compass {
namespace {

using cli::fix::testing::theAlmanac;

std::string exampleLog() {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/compass.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The example's lines, each without its end.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr std::string_view kTwoLineNote =
    "swung slowly, the card swinging\r\nbearing through cloud";

// The example with a note column named `column`: the row on `notedLine`
// (1 up) given a quoted note of two lines with a comma, another a plain
// one, the rest none.
std::string notedLog(std::string_view column, std::size_t notedLine) {
  std::string log;
  for (std::size_t i = 0; const std::string& line : linesOf(exampleLog())) {
    ++i;
    log += line;
    if (line.starts_with("body,")) log += "," + std::string(column);
    if (i == notedLine) log += ",\"" + std::string(kTwoLineNote) + "\"";
    if (line.starts_with("Sun,2026-06-21 13:12")) log += ",  taken twice ";
    log += "\n";
  }
  return log;
}

CommandOutcome worked(std::string_view format, std::string_view logText) {
  const std::array<std::string_view, 2> words = {"example.csv", format};
  const auto request = readCompassRequest(words);
  EXPECT_TRUE(request.ok()) << request.reason();
  return workCompass(*request, theAlmanac(), logText, "example.csv");
}

TEST(CompassNotes, AQuotedNoteOverTwoLinesLeavesTheSwingAndItsLinesAsWithout) {
  // The fifth row (line 15) noted: the rows below it start a line later.
  for (std::string_view column : {"note", "Notes"}) {
    SCOPED_TRACE(std::string(column));
    const daysights::CompassLog plain = daysights::readCompassLog(exampleLog());
    const daysights::CompassLog noted = daysights::readCompassLog(notedLog(column, 15));
    ASSERT_TRUE(noted.faults.empty())
        << noted.faults.front().line << ": " << noted.faults.front().message;
    ASSERT_EQ(noted.observations.size(), plain.observations.size());
    for (std::size_t i = 0; i < plain.observations.size(); ++i) {
      const auto &p = plain.observations[i], &n = noted.observations[i];
      EXPECT_EQ(n.line, p.line + (p.line > 15 ? 1 : 0)) << i;
      EXPECT_EQ(n.timeSec, p.timeSec) << i;
      EXPECT_EQ(n.compassBearingDeg, p.compassBearingDeg) << i;
      EXPECT_EQ(n.headingDeg, p.headingDeg) << i;
    }
    // Kept as written: the comma and the line break inside, the blanks
    // round an unquoted note dropped as round any cell.
    EXPECT_EQ(noted.observations[4].note, "swung slowly, the card swinging\nbearing through cloud");
    EXPECT_EQ(noted.observations[3].note, "taken twice");
    EXPECT_EQ(noted.observations[5].note, "");

    const auto plainSwing = daysights::workSwing(theAlmanac(), 0.0, plain);
    const auto notedSwing = daysights::workSwing(theAlmanac(), 0.0, noted);
    ASSERT_TRUE(plainSwing.ok() && plainSwing->card.ok());
    ASSERT_TRUE(notedSwing.ok() && notedSwing->card.ok());
    EXPECT_EQ(notedSwing->card->coefficientsDeg, plainSwing->card->coefficientsDeg);
    EXPECT_EQ(notedSwing->card->standardErrorsDeg, plainSwing->card->standardErrorsDeg);
  }
}

TEST(CompassNotes, EveryOutputOfANotedLogIsTheExamplesByteForByte) {
  // The two-line note on the last row, so that no row's line moves.
  const std::string noted = notedLog("note", linesOf(exampleLog()).size());
  for (std::string_view format : {"--format=text", "--format=csv", "--format=json"}) {
    SCOPED_TRACE(std::string(format));
    const CommandOutcome plain = worked(format, exampleLog());
    const CommandOutcome withNotes = worked(format, noted);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(withNotes.status, 0) << withNotes.err;
    EXPECT_EQ(withNotes.out, plain.out);
    EXPECT_EQ(withNotes.err, "");
  }
}

TEST(CompassNotes, AQuoteLeftOpenIsOneFaultAtItsLine) {
  // The quote opened on line 12 never closes: that row alone is refused,
  // the rows after it read as lines.
  std::string log;
  for (std::size_t i = 0; const std::string& line : linesOf(exampleLog())) {
    ++i;
    log += line + (i == 10 ? ",note" : "") + (i == 12 ? ",\"swung slowly" : "") + "\n";
  }
  const CommandOutcome o = worked("--format=text", log);
  EXPECT_EQ(o.status, 65);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "example.csv:12: row: " + std::string(tabrelix::cells::unclosedQuoteFault) + "\n");
}

}  // namespace
}  // namespace tabrelix::cli::compass
