// An output file appears whole or not at all, and a target that cannot be
// written is known before any work is done.
#include "cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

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

// A file replaced keeps its mode (a private 0600 file stays private),
// whatever the umask says of new files.
TEST_F(OutputFile, AReplacedFileKeepsItsMode) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}}) {
    const fs::path target = dir_ / "fix.gpx";
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    EXPECT_EQ(writeFileAtomically(target.string(), "new"), "");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(read(target), "new");
  }
}

// A file replaced keeps its owner and group where the user may give them
// (the superuser may give any): another user's file stays theirs.
TEST_F(OutputFile, AReplacedFileKeepsItsOwnerWhereTheUserMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  const fs::path target = dir_ / "theirs.gpx";
  std::ofstream(target) << "old";
  ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
  EXPECT_EQ(writeFileAtomically(target.string(), "new"), "");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(read(target), "new");
}

// A file the user may not write is refused with the system's words, as cp
// refuses it, though its folder would let it be replaced. (The superuser
// may write any file: the check runs as nobody then.)
TEST_F(OutputFile, AFileTheUserMayNotWriteIsRefused) {
  const fs::path target = dir_ / "sheet.svg";
  std::ofstream(target) << "old";
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
        const AtomicOutputFile file(target.string());
        const bool refused = !file.ok() && file.fault() == "cannot write '" + target.string() +
                                                               "': Permission denied";
        std::_Exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(read(target), "old");
  EXPECT_EQ(entries(), 1u);
}

// A link whose file does not exist yet is written through: the file is
// made where the link points, and the link stays.
TEST_F(OutputFile, ADanglingLinkIsWrittenThrough) {
  fs::create_directory(dir_ / "charts");
  fs::create_symlink("charts/today.gpx", dir_ / "latest.gpx");
  EXPECT_EQ(writeFileAtomically((dir_ / "latest.gpx").string(), "<gpx/>"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "latest.gpx"));
  EXPECT_EQ(read(dir_ / "charts" / "today.gpx"), "<gpx/>");
  // A link to itself is no file to write.
  fs::create_symlink("loop.gpx", dir_ / "loop.gpx");
  EXPECT_NE(writeFileAtomically((dir_ / "loop.gpx").string(), "x").find("Too many levels"),
            std::string::npos);
}

// Two spellings of one file are one output, whether it exists yet or not.
TEST_F(OutputFile, SpellingsOfOneFileAreOne) {
  const std::string d = dir_.string();
  fs::create_directory(dir_ / "sub");
  fs::create_symlink("a.svg", dir_ / "link.svg");
  EXPECT_TRUE(sameOutputFile(d + "/a.svg", d + "/./a.svg"));
  EXPECT_TRUE(sameOutputFile(d + "/a.svg", d + "/sub/../a.svg"));
  EXPECT_TRUE(sameOutputFile(d + "//a.svg", d + "/link.svg"));  // a link to a file not made yet
  EXPECT_FALSE(sameOutputFile(d + "/a.svg", d + "/sub/a.svg"));
  EXPECT_EQ(resolvedOutputPath(d + "/sub/../link.svg"), fs::canonical(dir_).string() + "/a.svg");
}

// The outputs of a run are put in place together: when one cannot be
// written, or what runs before the commit fails, no target is touched and
// no temporary file is left.
TEST_F(OutputFile, OutputsArePutInPlaceTogether) {
  const fs::path sheet = dir_ / "sheet.svg";
  std::ofstream(sheet) << "old";
  const std::vector<OutputFileContents> unwritable = {
      {sheet.string(), "new sheet"}, {(dir_ / "none" / "x.gpx").string(), "<gpx/>"}};
  EXPECT_NE(writeFilesTogether(unwritable, {}), "");
  EXPECT_EQ(read(sheet), "old");
  const std::vector<OutputFileContents> both = {{sheet.string(), "new sheet"},
                                                {(dir_ / "fix.gpx").string(), "<gpx/>"}};
  EXPECT_THROW(writeFilesTogether(both, [] { throw std::runtime_error("standard output full"); }),
               std::runtime_error);
  EXPECT_EQ(read(sheet), "old");
  EXPECT_EQ(entries(), 1u);
  bool summaryWritten = false;
  EXPECT_EQ(writeFilesTogether(both, [&] { summaryWritten = true; }), "");
  EXPECT_TRUE(summaryWritten);
  EXPECT_EQ(read(sheet), "new sheet");
  EXPECT_EQ(read(dir_ / "fix.gpx"), "<gpx/>");
  EXPECT_EQ(entries(), 2u);
}

// A file made as it is written (a book drawn page by page): its pieces go
// into the file, and a file that cannot take them stops the writer at once
// with the file's own fault; nothing is put in place.
TEST_F(OutputFile, AFileMadeAsItIsWrittenStopsAtTheFirstPieceRefused) {
  int pieces = 0;
  const auto writer = [&](const OutputSink& sink) {
    for (int i = 0; i < 10; ++i) {
      ++pieces;
      sink(std::string(1 << 16, 'x'));
    }
  };
  const fs::path book = dir_ / "book.pdf";
  EXPECT_EQ(writeFilesTogether(std::vector<OutputFileContents>{{book.string(), {}, writer},
                                                               {"/dev/full", {}, writer}},
                               {}),
            "cannot write '/dev/full': No space left on device");
  EXPECT_EQ(pieces, 11);  // the whole first file, then one piece refused
  EXPECT_EQ(entries(), 0u);
  EXPECT_EQ(writeFilesTogether(std::vector<OutputFileContents>{{book.string(), {}, writer}}, {}),
            "");
  EXPECT_EQ(fs::file_size(book), 10u << 16);
}

}  // namespace
}  // namespace tabrelix::cli
