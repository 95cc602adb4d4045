// An output file appears whole or not at all, and a target that cannot be
// written is known before any work is done.
#include "cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tabrelix::cli {
namespace {

namespace fs = std::filesystem;

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tabrelix-output-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
};

TEST_F(OutputFile, CommitReplacesTheTargetWhole) {
  const fs::path target = dir_ / "sheet.svg";
  std::ofstream(target) << "old";
  {
    AtomicOutputFile file(target.string());
    ASSERT_TRUE(file.ok()) << file.fault();
    EXPECT_TRUE(file.write("new "));
    EXPECT_EQ(read(target), "old");  // nothing shows until the commit
    EXPECT_TRUE(file.write("contents"));
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(read(target), "new contents");
  EXPECT_EQ(entries(), 1u);  // no temporary file left
}

TEST_F(OutputFile, AnAbandonedWriteLeavesTheTargetAndNoTemporary) {
  const fs::path target = dir_ / "fix.gpx";
  std::ofstream(target) << "old";
  {
    AtomicOutputFile file(target.string());
    ASSERT_TRUE(file.ok());
    file.write("half a file");
  }  // never committed: a run that failed half way
  EXPECT_EQ(read(target), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFile, UnwritablePlacesAreKnownAtOnce) {
  const AtomicOutputFile missing((dir_ / "no-such-dir" / "book.pdf").string());
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.fault(), "cannot write '" + (dir_ / "no-such-dir" / "book.pdf").string() +
                                 "': No such file or directory");
  const AtomicOutputFile directory(dir_.string() + "/");
  EXPECT_FALSE(directory.ok());
}

TEST_F(OutputFile, ADirectoryInTheWayIsNotReplaced) {
  fs::create_directory(dir_ / "taken");
  AtomicOutputFile file((dir_ / "taken").string());
  EXPECT_FALSE(file.ok());  // known at once, before any work
  EXPECT_EQ(file.fault(), "cannot write '" + (dir_ / "taken").string() + "': Is a directory");
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.commit());
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(entries(), 1u);  // no temporary file left
}

TEST_F(OutputFile, WriteFileAtomically) {
  const fs::path target = dir_ / "out.json";
  EXPECT_EQ(writeFileAtomically(target.string(), "{}\n"), "");
  EXPECT_EQ(read(target), "{}\n");
  EXPECT_NE(writeFileAtomically((dir_ / "none" / "x").string(), "{}"), "");
}

// A link is followed, so that the file it names gets the new contents and the
// link stays a link; a pipe or a device (/dev/stdout, /dev/null) is written
// straight to, never replaced by a file of the same name.
TEST_F(OutputFile, LinksAreFollowedAndPipesWrittenStraightTo) {
  std::ofstream(dir_ / "sheet.svg") << "old";
  fs::create_symlink(dir_ / "sheet.svg", dir_ / "link.svg");
  EXPECT_EQ(writeFileAtomically((dir_ / "link.svg").string(), "new"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.svg"));
  EXPECT_EQ(read(dir_ / "sheet.svg"), "new");
  EXPECT_EQ(entries(), 2u);

  const fs::path fifo = dir_ / "pipe.gpx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read(fifo); });
  EXPECT_EQ(writeFileAtomically(fifo.string(), "<gpx/>"), "");
  reader.join();
  EXPECT_EQ(received, "<gpx/>");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(entries(), 3u);
}

}  // namespace
}  // namespace tabrelix::cli
