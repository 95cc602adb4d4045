// The companions' one reader of a log: what it gives for each kind of file
// a user may name, with the message and the exit status every companion
// then reports.
#include "cli/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tabrelix::cli {
namespace {

namespace fs = std::filesystem;

class LogFileReading : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tabrelix-log-file-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // A file of `bytes` in the test's folder; its path.
  std::string file(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(LogFileReading, EachKindOfFileGivesItsTextOrItsFault) {
  const std::string wide(
      "\xFF\xFE"
      "b\0o\0d\0y\0",
      10);  // UTF-16 with its mark
  const std::string big = (dir_ / "big.csv").string();
  fs::resize_file(file("big.csv", ""), largestLogBytes + 1);  // sparse: nothing is written
  const std::string sub = (dir_ / "logs").string();
  fs::create_directory(sub);
  struct Case {
    std::string path;
    int status;
    std::string textOrFault;
  } cases[] = {
      // Read whole, byte for byte: a mark, a wide encoding or a NUL is the
      // log readers' to name, not the file reader's.
      {file("sights.csv", "body,time_utc,hs\nSun,2026-06-21 12:00,60\n"), 0,
       "body,time_utc,hs\nSun,2026-06-21 12:00,60\n"},
      {file("wide.csv", wide), 0, wide},
      {file("empty.csv", ""), 0, ""},
      // Cannot be read: status 1, in the system's words.
      {(dir_ / "none.csv").string(), 1,
       "cannot read '" + (dir_ / "none.csv").string() + "': No such file or directory"},
      {sub, 1, "cannot read '" + sub + "': Is a directory"},
      // No log is that large: status 65, refused before it is read.
      {big, 65, "'" + big + "' is larger than 256 MB, expected a sight log"},
      {"/dev/zero", 65, "'/dev/zero' is larger than 256 MB, expected a sight log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LogFile read = readLogFile(c.path, "a sight log");
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.text ? *read.text : read.text.reason(), c.textOrFault);
  }
}

TEST_F(LogFileReading, AFileTheUserMayNotReadIsStatusOne) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const std::string path = file("locked.csv", "body\n");
  fs::permissions(path, fs::perms::none);
  const LogFile read = readLogFile(path, "a compass log");
  EXPECT_EQ(read.status, 1);
  EXPECT_EQ(read.text.reason(), "cannot read '" + path + "': Permission denied");
}

TEST_F(LogFileReading, StandardInputIsReadForADashAndNamedAsSuch) {
  ASSERT_NE(std::freopen(file("piped.csv", "dr_lat,41 N\n").c_str(), "rb", stdin), nullptr);
  const LogFile read = readLogFile("-", "a compass log");
  ASSERT_TRUE(read.text) << read.text.reason();
  EXPECT_EQ(*read.text, "dr_lat,41 N\n");
  EXPECT_EQ(quotedLogName("-"), "(standard input)");
  EXPECT_EQ(logNameOfFaults("-"), "(standard input)");
  EXPECT_EQ(quotedLogName("a b.csv"), "'a b.csv'");
  EXPECT_EQ(logNameOfFaults("a b.csv"), "a b.csv");
}

}  // namespace
}  // namespace tabrelix::cli
