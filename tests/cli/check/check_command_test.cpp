#include "cli/check/check_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tabrelix::cli::check {
namespace {

std::string fileText(const std::string& relative) {
  std::ifstream in(std::string(TABRELIX_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The status after the marks are written: 0 right, 1 a rule broken, as diff's.
int statusOf(const CommandOutcome& outcome) {
  if (outcome.status != 0) return outcome.status;
  return outcome.thenRun ? outcome.thenRun() : 0;
}

// The README shows the misnamed b of doc/examples checked, as the program
// prints it; the example working itself is right.
TEST(CheckCommand, TheReadmeExampleIsWhatTheProgramPrints) {
  const CommandOutcome wrong = workCheck({{}, "working-misnamed-b.txt", {}},
                                         fileText("doc/examples/working-misnamed-b.txt"));
  EXPECT_EQ(statusOf(wrong), 1);
  const std::string readme = fileText("README.md");
  const std::string opening = "    $ tabrelix check doc/examples/working-misnamed-b.txt\n";
  const std::size_t start = readme.find(opening);
  ASSERT_NE(start, std::string::npos) << "the README's example of tabrelix check";
  std::string shown;
  std::istringstream lines(readme.substr(start + opening.size()));
  for (std::string line; std::getline(lines, line) && (line.empty() || line.starts_with("    "));)
    shown += (line.empty() ? "" : line.substr(4)) + "\n";
  while (shown.ends_with("\n\n")) shown.pop_back();
  EXPECT_EQ(shown, wrong.out);

  const CommandOutcome right =
      workCheck({{}, "working.txt", {}}, fileText("doc/examples/working.txt"));
  EXPECT_EQ(statusOf(right), 0);
  EXPECT_NE(right.out.find("No fault"), std::string::npos);
}

// Trouble is status 2 with nothing on standard output: a working that
// cannot be read (each fault with its line) or lacks its givens.
TEST(CheckCommand, TroubleIsStatusTwo) {
  const CommandOutcome unreadable = workCheck({{}, "w.txt", {}}, "Dec 2 21.0 N\nHc eighteen\n");
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_TRUE(unreadable.out.empty());
  EXPECT_EQ(unreadable.err.rfind("w.txt:2: Hc:", 0), 0u) << unreadable.err;
  const CommandOutcome bare = workCheck({{}, "w.txt", {}}, "Dec 2 21.0 N\n");
  EXPECT_EQ(bare.status, 2);
  EXPECT_NE(bare.err.find("no DR Lat, DR Lon, Ho, GHA"), std::string::npos) << bare.err;
}

}  // namespace
}  // namespace tabrelix::cli::check
