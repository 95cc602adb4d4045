// The GPX of a fix across the date line: each longitude in [-180°, 180°) as
// GPX 1.1 has it, the lines' tracks running across it, and the file valid
// under the GPX 1.1 structure (tests/data/gpx, by xmllint).
#include "cli/fix/gpx_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

// Makes a sight log from a known track, works it back to a fix with the same almanac lookup, and
// checks the GPX text in two ways: its longitudes are scanned here, and its structure is judged by
// xmllint, which must be installed for the test to pass.
TEST(GpxOutput, AcrossTheDateLineEveryLongitudeIsInRangeAndTheFileIsValid) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  // The start is 1.8' of longitude short of 180°. At 15 kn on 080 the 18 minutes of sights cover
  // 4.5 NM, about 4.7' of longitude at 20°S, so the ship crosses between the first sight and the
  // last.
  const tabrelix::ship::Track truth{
      {-20.0, 179.97}, *tabrelix::cells::readUtcTime("2026-01-15 10:00"), 80, 15, {}};
  const std::string log = testing::syntheticLog(truth, {6, -8},
                                                {{"Sirius", "2026-01-15 10:00:00"},
                                                 {"Canopus", "2026-01-15 10:06:00"},
                                                 {"Procyon", "2026-01-15 10:12:00"},
                                                 {"Achernar", "2026-01-15 10:18:00"}},
                                                lookup);
  FixOptions options;
  options.logPath = "sights.csv";
  const FixRun run = fixFromLog(options, tabrelix::fix::readSightLog(log), lookup);
  ASSERT_EQ(run.result.outcome, tabrelix::fix::FixOutcome::fix);
  const std::string gpx = fixGpx(run, 9.5e8);
  bool east = false, west = false;
  // Stepping on by one after a match keeps find from returning the same attribute for ever; the 6
  // skips the length of the searched text, and atof stops at the closing quote.
  for (std::size_t at = 0; (at = gpx.find(" lon=\"", at)) != std::string::npos; ++at) {
    const double lon = std::atof(gpx.c_str() + at + 6);
    EXPECT_TRUE(lon >= -180 && lon < 180) << lon;
    (lon > 0 ? east : west) = true;
  }
  // This also fails when the loop found no longitude at all.
  EXPECT_TRUE(east && west);  // the marks lie on both sides of the line
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-dateline.gpx");
  // The unnamed stream closes at the end of the statement, so the text is on disk before xmllint
  // reads it.
  std::ofstream(file) << gpx;
  const std::string command = "xmllint --noout --schema '" + std::string(TABRELIX_SOURCE_DIR) +
                              "/tests/data/gpx/gpx-1.1-structure.xsd' '" + file.string() + "' 2>&1";
  // If popen fails, nothing is read and the check below fails on empty text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string said;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) said += buffer;
  EXPECT_NE(said.find("validates"), std::string::npos) << said;
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tabrelix::cli::fix
