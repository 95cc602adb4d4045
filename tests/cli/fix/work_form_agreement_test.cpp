// Each line of position's Hc and Zn are the interactive work form's: the
// example log's sights, their fields typed into the console's sight entry
// (driven on the headless terminal), give the same form, row for row, as the
// one `tabrelix fix --forms` prints, and the same Hc and Zn as the fix used.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "core/plain_text.h"
#include "fix/almanac_lookup.h"
#include "sight/work_form.h"
#include "support/session.h"

namespace tabrelix::cli::fix {
namespace {

using testing::theAlmanac;

// A number typed so that it reads back as the same double.
std::string typed(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g\n", x);
  return text;
}

// The fourteen answers of the sight entry for `in`.
std::string entryKeys(const SightInputs& in) {
  return typed(in.latDeg) + typed(in.latMin) + in.latName + "\n" + typed(in.decDeg) +
         typed(in.decMin) + in.decName + "\n" + typed(in.hoDeg) + typed(in.hoMin) + in.hoSign +
         "\n" + typed(in.ghaDeg) + typed(in.ghaMin) + typed(in.lonDeg) + typed(in.lonMin) +
         in.lonName + "\n";
}

// "Hc = 48°08.1'" and "Zn = 199.6°" as they stand on the form's rows.
std::string after(const std::string& row, const std::string& label) {
  const auto at = row.find(label);
  if (at == std::string::npos) return "";
  const auto start = row.find_first_not_of(' ', at + label.size());
  return row.substr(start, row.find(' ', start) - start);
}

TEST(WorkFormAgreement, EachLineIsTheConsolesWorkForm) {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/sights.csv");
  std::stringstream text;
  text << file.rdbuf();
  const auto log = tabrelix::fix::readSightLog(text.str());
  ASSERT_TRUE(log.faults.empty());
  for (bool interpolation : {false, true}) {
    SCOPED_TRACE(interpolation);
    FixOptions options;
    options.logPath = "sights.csv";
    options.interpolation = interpolation;
    const FixRun run = fixFromLog(options, log, tabrelix::fix::almanacLookup(theAlmanac(), 0));
    ASSERT_EQ(run.result.lines.size(), 5u);
    for (std::size_t i = 0; i < run.result.lines.size(); ++i) {
      const auto lop = run.line(i);
      const auto work = tabrelix::fix::workFormOf(lop, run.request.sights[i], interpolation);
      tabrelix::testing::Session console;
      console.type((interpolation ? "3\n" : "") + std::string("2\n") + entryKeys(work.inputs))
          .run();
      const Screen form = sight::workFormScreen(sight::computeSightAngles(work.inputs),
                                                sight::sightNamesOf(work.inputs), work.reduction);
      for (int row = 1; row <= 27; ++row)
        EXPECT_EQ(console.row(row), plainRow(form, row)) << "row " << row;
      // The figures the fix used are the ones the form shows.
      const std::string hcShown = after(console.row(14), "Hc = ");
      const std::string znShown = after(console.row(20), "Zn = ");
      char hc[32], zn[32];
      const double hcMin = std::round(std::fabs(lop.hcDeg) * 60 * (interpolation ? 10 : 1)) /
                           (interpolation ? 10 : 1);
      std::snprintf(hc, sizeof hc, interpolation ? "%d°%04.1f'" : "%d°%02.0f'",
                    static_cast<int>(hcMin / 60), std::fmod(hcMin, 60.0));
      std::snprintf(zn, sizeof zn, "%.1f°", lop.znDeg);
      EXPECT_EQ(hcShown, hc);
      EXPECT_EQ(znShown, zn);
    }
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
