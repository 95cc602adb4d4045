// The card as the navigator reads it: the example swing, whose bearing on
// line 22 is wild, and the same swing cut to heads 000° to 157.5° (one side
// of the compass). The wild bearing is left out of the card and named, or
// kept with --keep-all; the one-sided card is given only over the heads
// swung, and says so, in text and in JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/compass/compass_command.h"
#include "cli/fix/built_in_almanac.h"

namespace tabrelix::cli::compass {
namespace {

using cli::fix::testing::theAlmanac;

std::string exampleLog() {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/compass.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The example without its rows on heads from 180° on.
std::string oneSidedLog() {
  std::string log, line;
  std::stringstream in(exampleLog());
  while (std::getline(in, line)) {
    const auto comma = line.rfind(',');
    if (line.starts_with("Sun,") && std::stod(line.substr(comma + 1)) >= 180) continue;
    log += line + "\n";
  }
  return log;
}

CommandOutcome worked(std::vector<std::string_view> words, const std::string& log) {
  words.insert(words.begin(), "example.csv");
  const auto request = readCompassRequest(words);
  EXPECT_TRUE(request.ok()) << request.reason();
  return workCompass(*request, theAlmanac(), log, "example.csv");
}

// The text's row for `line` of the log.
std::string rowOf(const std::string& text, int line) {
  const std::string start = (line < 100 ? "  " : " ") + std::to_string(line) + "  ";
  const auto at = text.find("\n" + start);
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(CompassCardReport, TheWildBearingIsLeftOutAndNamedUnlessKept) {
  const CommandOutcome left = worked({}, exampleLog());
  ASSERT_EQ(left.status, 0) << left.err;
  EXPECT_TRUE(rowOf(left.out, 22).ends_with(" x")) << rowOf(left.out, 22);
  EXPECT_FALSE(rowOf(left.out, 21).ends_with(" x"));
  EXPECT_NE(left.out.find("fitted to 15 of the 16 bearings"), std::string::npos);
  EXPECT_NE(left.out.find("(line 22)"), std::string::npos);
  EXPECT_NE(left.out.find("left out of it"), std::string::npos);

  const CommandOutcome kept = worked({"--keep-all"}, exampleLog());
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_TRUE(rowOf(kept.out, 22).ends_with(" *")) << rowOf(kept.out, 22);
  EXPECT_EQ(kept.out.find("fitted to"), std::string::npos);
  EXPECT_EQ(kept.out.find("left out"), std::string::npos);

  const CommandOutcome json = worked({"--format=json"}, exampleLog());
  EXPECT_NE(json.out.find("\"leftOut\":true"), std::string::npos);
}

TEST(CompassCardReport, AOneSidedCardIsGivenOnlyOverTheHeadsSwung) {
  const CommandOutcome text = worked({}, oneSidedLog());
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Warning: no bearing was taken on the heads from 157"), std::string::npos)
      << text.out;
  // 150° is swung (between 135° and 157.5°), 165° and 345° are not.
  const auto cardRow = [&](std::string_view head) {
    const auto at = text.out.find(std::string(head), text.out.find("Compass head"));
    return text.out.substr(at, 28);
  };
  EXPECT_NE(cardRow("150°").find("±"), std::string::npos) << cardRow("150°");
  EXPECT_NE(cardRow("165°").find("not swung"), std::string::npos) << cardRow("165°");
  EXPECT_NE(cardRow("345°").find("not swung"), std::string::npos) << cardRow("345°");

  const CommandOutcome json = worked({"--format=json"}, oneSidedLog());
  EXPECT_NE(json.out.find("{\"headDeg\":180,\"deviationDeg\":null,\"standardErrorDeg\":null,"
                          "\"swung\":false}"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"cardWarning\":\"no bearing"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::compass
