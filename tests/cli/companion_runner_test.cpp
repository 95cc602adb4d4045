// The runner every companion runs on, with a companion of the test's own
// that needs no almanac: the outputs checked before the log is read or any
// work done, and standard output closed by the caller leaving no file.
#include "cli/companion_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tabrelix::cli {
namespace {

namespace fs = std::filesystem;

// `copy LOG OUT`: the log copied into OUT, "copied" on standard output.
struct CopyRequest {
  std::string log;
  std::string out;
};

Result<CopyRequest> readCopy(std::span<const std::string_view> words) {
  if (words.size() != 2) return Failure{"expected LOG OUT"};
  return CopyRequest{std::string(words[0]), std::string(words[1])};
}

std::string copyHelp() {
  return "Usage: copy LOG OUT\n";
}

RunNeeds copyNeeds(const CopyRequest& request) {
  return {.logPath = request.log, .outputs = {{"out", request.out}}};
}

int worksDone = 0;

CommandOutcome copyWork(const CopyRequest& request, CompanionInputs& inputs) {
  ++worksDone;
  CommandOutcome outcome;
  outcome.files.push_back({request.out, *inputs.logText});
  outcome.out = "copied\n";
  return outcome;
}

constexpr Companion<CopyRequest> copyCompanion{
    .command = "copy",
    .log = LogKind::sightLog,
    .read = readCopy,
    .help = copyHelp,
    .needs = copyNeeds,
    .work = copyWork,
};

class CompanionRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tabrelix-runner-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_ = (dir_ / "log.csv").string();
    std::ofstream(log_) << "body,time_utc,hs\n";
    worksDone = 0;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(const std::string& log, const std::string& out) {
    const std::string_view words[] = {log, out};
    return runCompanion(copyCompanion, words);
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
  std::string log_;
};

TEST_F(CompanionRunner, OutputsAreCheckedBeforeTheLogIsReadOrAnyWorkDone) {
  struct Case {
    std::string log, out;
    int status;
    std::string err;
  };
  const std::string missing = (dir_ / "no-such.csv").string();
  const Case cases[] = {
      // The output over the log, by another spelling of it: a bad argument.
      {log_, (dir_ / "." / "log.csv").string(), 2,
       "copy: --out '" + (dir_ / "." / "log.csv").string() +
           "' is the sight log, expected another file\nTry 'copy --help' for more "
           "information.\n"},
      // An output that cannot be written is told before the log (which does
      // not exist either) is read.
      {missing, "/nonexistent/out.csv", 1,
       "copy: cannot write '/nonexistent/out.csv': No such file or directory\n"},
      {missing, (dir_ / "out.csv").string(), 1,
       "copy: cannot read '" + missing + "': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.log, c.out), c.status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
  }
  EXPECT_EQ(worksDone, 0);
  EXPECT_EQ(left(), std::vector<std::string>{"log.csv"});
}

TEST_F(CompanionRunner, StandardOutputClosedLeavesNoFile) {
  // Closed by the caller, standard output's number is free: the output's
  // temporary file would take it, the text meant for standard output would
  // go into the file and the run would look done.
  const std::string out = (dir_ / "out.csv").string();
  EXPECT_EXIT(
      {
        close(STDOUT_FILENO);
        std::exit(run(log_, out));
      },
      ::testing::ExitedWithCode(1), "copy: write error: Bad file descriptor");
  EXPECT_EQ(left(), std::vector<std::string>{"log.csv"});
  // With standard output open the file is written.
  testing::internal::CaptureStdout();
  EXPECT_EQ(run(log_, out), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "copied\n");
  std::ifstream copied(out);
  std::stringstream text;
  text << copied.rdbuf();
  EXPECT_EQ(text.str(), "body,time_utc,hs\n");
}

}  // namespace
}  // namespace tabrelix::cli
