/*
 * Checks the accuracy report's CSV and text forms, the way it writes numbers, and the command-line
 * options. The two report tests share one sweep of a small corner of the grid, run once before
 * them and only read afterwards; each builds its own report from it. The CSV is split back into
 * fields and its counts are compared with the sweep's, while the text is searched for wanted and
 * unwanted words.
 */
#include "accuracy/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy/options.h"
#include "accuracy/report_format.h"
#include "core/angle_text.h"
#include "core/numeric.h"

namespace tabrelix::accuracy {
namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline yields nothing after a final comma, so the empty last field is added here: "a,b,"
  // gives three fields, and a row that ends in an empty column still matches the header's count.
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small grid with every band, the zenith, the meridian and the horizon.
class ReportOnCorner : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Grid g;
    g.latFrom = 0;
    g.latTo = 3;
    g.decFrom = -2;
    g.decTo = 3;
    // Both ends of each range count, so this is 4 latitudes by 6 declinations by 360 hour angles,
    // 8,640 triangles for each setting.
    sweep_ = new SweepResult(runSweep(g));
  }
  static void TearDownTestSuite() { delete sweep_; }
  static SweepResult* sweep_;
};
SweepResult* ReportOnCorner::sweep_ = nullptr;

TEST_F(ReportOnCorner, CsvIsOneWellFormedTable) {
  const std::string csv = formatCsv(buildReport(*sweep_));
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  const std::vector<std::string> lines = linesOf(csv);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines[0], csvHeader());
  const std::vector<std::string> header = splitFields(lines[0]);
  // A set drops repeats, so equal sizes mean that no column name occurs twice.
  EXPECT_EQ(header.size(), std::set<std::string>(header.begin(), header.end()).size());
  const std::set<std::string> kinds = {"total", "band", "guard", "check", "worst_hc", "worst_zn"};
  std::set<std::string> seen;
  // Index 0 is interpolation off and 1 is on, the same order as the sweep's settings.
  long bandTriangles[2] = {0, 0}, kept[2] = {0, 0};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> f = splitFields(lines[i]);
    ASSERT_EQ(f.size(), header.size());
    EXPECT_TRUE(kinds.count(f[0]));
    seen.insert(f[0]);
    EXPECT_TRUE(f[1] == "off" || f[1] == "on");
    for (std::size_t c = 3; c < f.size(); ++c) {
      if (f[c].empty() || header[c].find("name") != std::string::npos) continue;
      char* end = nullptr;
      const double x = std::strtod(f[c].c_str(), &end);
      // strtod stops at the first character it cannot use, so an end pointer on the terminator
      // shows that the whole field was a number. It also accepts "nan" and "inf", hence the
      // separate test below.
      EXPECT_EQ(*end, '\0') << header[c];
      EXPECT_TRUE(std::isfinite(x)) << header[c];
    }
    const int s = f[1] == "on";
    // The "all" row would count the same triangles a second time, so it is left out of the sum
    // that must match the total row.
    if (f[0] == "band" && f[2] != "all") bandTriangles[s] += std::stol(f[4]);
    if (f[0] == "total") kept[s] = std::stol(f[4]);
  }
  EXPECT_EQ(seen, kinds);
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(kept[s], sweep_->settings[toSize(s)].kept);
    EXPECT_EQ(bandTriangles[s], kept[s]);
  }
}

TEST_F(ReportOnCorner, TextHasEveryBandAndNoNan) {
  const std::string text = formatText(buildReport(*sweep_));
  for (int b = 0; b < kBandCount; ++b)
    EXPECT_NE(text.find("\n  " + bandLabel(b) + " "), std::string::npos);
  for (const char* word : {"nan", "inf", "NaN", "Interpolation off", "Interpolation on",
                           "Zn at the zenith", "Guarded cases", "Verify:", "worst triangles"}) {
    // These are plain substring searches, so a word such as "info" anywhere in the report would
    // fail the test as well.
    const bool wanted =
        std::string(word) != "nan" && std::string(word) != "inf" && std::string(word) != "NaN";
    EXPECT_EQ(text.find(word) != std::string::npos, wanted) << word;
  }
}

TEST(ReportFormat, NumbersAsTheReportWritesThem) {
  EXPECT_EQ(errorUp(0.1231, 3), "0.124");  // rounded up, never down
  EXPECT_EQ(errorUp(0.125, 3), "0.125");
  EXPECT_EQ(errorUp(0.1250001, 3), "0.126");
  // The excess of about 7e-13 here must be ignored, while the excess of 1e-7 in the line above
  // must still round up.
  EXPECT_EQ(errorUp(2.000000000000739, 3), "2.000");  // floating-point noise
  EXPECT_EQ(errorUp(0, 3), "0.000");
  EXPECT_EQ(errorUp(15.528958, 2), "15.53");
  EXPECT_EQ(grouped(2445885), "2,445,885");
  EXPECT_EQ(grouped(630), "630");
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(degreesMinutes(89.741184, 2), "89\u00b044.47'");
  EXPECT_EQ(degreesMinutes(90, 0), "90\u00b000'");
  // 59.96' rounds to 60.0', which has to carry into the degrees instead of showing as 19 degrees
  // 60.0'.
  EXPECT_EQ(degreesMinutes(19 + 59.96 / 60, 1), "20\u00b000.0'");
  // The whole degrees are 0, which has no sign of its own, so the minus must come from the angle
  // itself.
  EXPECT_EQ(degreesMinutes(-0.5, 1), "-0\u00b030.0'");
  EXPECT_EQ(namedDegrees(-3, 'N', 'S'), "3 S");
  EXPECT_EQ(padLeft("1\u00b0", 4), "  1\u00b0");  // the degree sign is one column
  EXPECT_EQ(std::strtod(exactDecimal(0.1 + 0.2).c_str(), nullptr), 0.1 + 0.2);
}

TEST(Options, FormatThreadsAndHelp) {
  EXPECT_EQ(parseOptions({})->format, ReportFormat::text);
  EXPECT_EQ(parseOptions({"--format=csv"})->format, ReportFormat::csv);
  EXPECT_EQ(parseOptions({"--format", "csv"})->format, ReportFormat::csv);
  EXPECT_EQ(parseOptions({"--format=text"})->format, ReportFormat::text);
  EXPECT_EQ(parseOptions({"--threads=4"})->threads, 4u);
  EXPECT_TRUE(parseOptions({"--help"})->help);
  EXPECT_TRUE(parseOptions({"-h"})->help);
  // Each of these must give an empty result. "4x" shows that digits followed by other characters
  // are refused, not read as 4.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--format=xml"},
                                              {"--format"},
                                              {"--threads=0"},
                                              {"--threads=x"},
                                              {"--threads=4x"},
                                              {"--threads=5000"},
                                              {"extra"}}) {
    EXPECT_FALSE(parseOptions(bad)) << bad[0];
  }
  EXPECT_NE(usageText().find("--format=text|csv"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::accuracy
