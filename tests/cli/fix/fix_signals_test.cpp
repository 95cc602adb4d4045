// A signal that comes while `tabrelix fix` writes its plot and GPX leaves
// neither file, nor a temporary file beside them; the run ends by the signal
// itself, so that a shell loop around it stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/fix/fix_command.h"
#include "terminal/signals.h"

namespace tabrelix::cli::fix {
namespace {

namespace fs = std::filesystem;

TEST(FixSignals, SignalWhileWritingLeavesNoFile) {
  const fs::path dir =
      fs::temp_directory_path() / ("tabrelix-fix-signal-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string log = (dir / "sights.csv").string();
  std::ofstream(log) << "dr_lat,40 N\ndr_lon,70 W\neye_m,2\nbody,time_utc,hs\n"
                        "Vega,2026-06-21 03:00,60\nArcturus,2026-06-21 03:00,30\n";
  const std::string plot = "--plot=" + (dir / "sheet.png").string();
  const std::string gpx = "--gpx=" + (dir / "fix.gpx").string();
  // The signal is taken by the handlers the command installs, as Ctrl-C on
  // the way would be; it is raised before the files are written, so the
  // first piece of the first file already meets it.
  const std::string_view args[] = {plot, gpx, log};
  const auto interruptedRun = [&] {
    installExitSignalHandlers();
    std::raise(SIGTERM);
    std::exit(runFix(args));
  };
  EXPECT_EXIT(interruptedRun(), ::testing::KilledBySignal(SIGTERM), "");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"sights.csv"});
  // Without a signal the same run writes both.
  EXPECT_EQ(runFix(args), 0);
  EXPECT_TRUE(fs::exists(dir / "sheet.png") && fs::exists(dir / "fix.gpx"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tabrelix::cli::fix
