// The plotting sheet read as a navigator reads it: every label stands clear
// of every line, symbol and other label (the faint grid aside), worked out
// from the drawing's own geometry (each text's box in the embedded font,
// each stroke as clipped on the page); and the sheet says what each mark
// is. On the worked example, on a ship crossing the date line and on one at
// 62°S, each from sights built backwards from a known track.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/plotting_sheet.h"
#include "cli/fix/sheet_frame.h"
#include "cli/fix/synthetic_sights.h"
#include "core/utf8.h"
#include "draw/render.h"
#include "draw/shape_geometry.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::fix {
namespace {

using tabrelix::fix::FixOutcome;

// What one text of the sheet meets, in words; empty when it stands clear.
std::vector<std::string> overlapsOf(const draw::Drawing& sheet) {
  const draw::TextMetrics metrics;
  const draw::Page& page = sheet.pages.at(0);
  std::vector<std::pair<const draw::Text*, draw::Quad>> texts;
  std::vector<draw::Segment> strokes;
  std::vector<std::vector<draw::Point>> areas;
  std::optional<draw::Rect> clip;
  for (const draw::Shape& shape : page.shapes) {
    if (const auto* c = std::get_if<draw::Clip>(&shape)) clip = c->area;
    if (const auto* t = std::get_if<draw::Text>(&shape)) {
      texts.push_back({t, metrics.boxOf(*t)});
      continue;
    }
    const auto* curve = std::get_if<draw::Polyline>(&shape);
    if (curve && isGridColour(curve->pen.colour)) continue;  // the faint grid: ground
    for (const draw::Segment& s : draw::strokesOf(shape))
      if (const auto kept = clip ? draw::clippedTo(s, *clip) : s) strokes.push_back(*kept);
    std::vector<draw::Point> area = draw::filledAreaOf(shape);
    if (clip) area = draw::clippedTo(area, *clip);
    if (area.size() >= 3) areas.push_back(area);
  }
  std::vector<std::string> found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& [text, box] = texts[i];
    for (const draw::Segment& s : strokes)
      if (draw::quadMeetsSegment(box, s)) {
        found.push_back("'" + text->utf8 + "' crosses a line");
        break;
      }
    for (const auto& area : areas)
      if (draw::quadMeetsArea(box, area)) {
        found.push_back("'" + text->utf8 + "' covers a symbol");
        break;
      }
    for (std::size_t j = 0; j < i; ++j)
      if (draw::quadsOverlap(box, texts[j].second))
        found.push_back("'" + text->utf8 + "' over '" + texts[j].first->utf8 + "'");
  }
  return found;
}

// Every text of the sheet.
std::vector<std::string> textsOf(const draw::Drawing& sheet) {
  std::vector<std::string> out;
  for (const draw::Shape& shape : sheet.pages.at(0).shapes)
    if (const auto* t = std::get_if<draw::Text>(&shape)) out.push_back(t->utf8);
  return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

double utc(const char* text) {
  return *tabrelix::cells::readUtcTime(text);
}

FixRun runOf(const std::string& log) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  FixOptions options;
  options.logPath = "sights.csv";
  return fixFromLog(options, tabrelix::fix::readSightLog(log), lookup);
}

// Checks that no label meets anything, none was left off, and the sheet
// names the fix, both DRs, each AP and each line.
void expectAReadableSheet(const FixRun& run) {
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  const draw::Drawing sheet = plottingSheet(run);
  {
    static int n = 0;
    std::ofstream("/tmp/lab" + std::to_string(n++) + ".png")
        << draw::renderToBytes(sheet, draw::Format::png);
  }  // DEBUG
  for (const std::string& overlap : overlapsOf(sheet)) ADD_FAILURE() << overlap;
  const std::vector<std::string> texts = textsOf(sheet);
  const auto clock = [](double sec) { return almanac::formatUtcText(sec).substr(11, 5); };
  const std::string fixTime = clock(run.request.atSec);
  EXPECT_TRUE(has(texts, "Fix " + fixTime));
  EXPECT_TRUE(has(texts, "DR " + fixTime));
  EXPECT_TRUE(has(texts, "DR " + clock(run.request.track.drTimeSec)));
  for (const std::string& t : texts) EXPECT_EQ(t.find("left off"), std::string::npos) << t;
  // The figures beside the sheet stand in columns: each line's Zn under the
  // others whatever its body's name, each longitude's name under its
  // latitude's.
  std::set<std::size_t> znColumns;
  for (const std::string& t : texts)
    if (t.find(" Zn ") != std::string::npos && t.find("°") != std::string::npos &&
        t.rfind("Zn ", 0) != 0)
      znColumns.insert(utf8CharacterCount(t.substr(0, t.find(" Zn "))));
  EXPECT_EQ(znColumns.size(), 1u);
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i].rfind("Fix ", 0) == 0 && texts[i].back() != '0' &&
        texts[i].find("'") != std::string::npos) {
      EXPECT_EQ(utf8CharacterCount(texts[i]), utf8CharacterCount(texts[i + 1]))
          << texts[i] << " over " << texts[i + 1];
    }
  }
  for (std::size_t i = 0; i < run.result.lines.size(); ++i) {
    const auto& s = run.sights.used[i];
    const std::string sightTime = clock(s.logged.timeSec);
    EXPECT_TRUE(has(texts, "AP " + s.figures.name)) << s.figures.name;
    EXPECT_TRUE(has(
        texts, s.figures.name + " " + sightTime + (sightTime == fixTime ? "" : " → " + fixTime)))
        << s.figures.name;
  }
}

TEST(SheetLabels, TheWorkedExampleReadsClear) {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/sights.csv");
  std::stringstream log;
  log << file.rdbuf();
  const FixRun run = runOf(log.str());
  expectAReadableSheet(run);
  const std::vector<std::string> texts = textsOf(plottingSheet(run));
  // Worked by hand from the example's report: Kochab's line, Zn 005°, 10.7 NM toward.
  EXPECT_TRUE(has(texts, "Zn 005° 10.7 T"));
  EXPECT_TRUE(has(texts, "Moon 05:13 → 05:26"));
}

// One sight: its line and the line's point nearest the DR, labelled.
TEST(SheetLabels, OneLineShowsItsPointNearestTheDr) {
  const FixRun run = runOf(
      "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\ndr_time,2026-06-22 04:00\neye_m,3.2\n"
      "body,time_utc,hs\nKochab,2026-06-22 04:34:15,50 31.5\n");
  ASSERT_EQ(run.result.outcome, FixOutcome::lineOnly);
  const draw::Drawing sheet = plottingSheet(run);
  for (const std::string& overlap : overlapsOf(sheet)) ADD_FAILURE() << overlap;
  const std::vector<std::string> texts = textsOf(sheet);
  EXPECT_TRUE(has(texts, "Nearest DR 04:34"));
  EXPECT_TRUE(has(texts, "Kochab 04:34"));
  EXPECT_TRUE(has(texts, "AP Kochab"));
}

TEST(SheetLabels, AcrossTheDateLineAndAt62SouthTheSheetReadsClear) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  struct Case {
    const char* name;
    tabrelix::ship::Track truth;
    tabrelix::ship::OffsetNm drError;
    std::vector<testing::PlannedSight> sights;
  };
  const Case cases[] = {
      {"crossing the date line eastward, 15 kn on 080",
       {{-20.0, 179.92}, utc("2026-01-15 10:00"), 80, 15, {}},
       {6, -8},
       {{"Sirius", "2026-01-15 10:00:00"},
        {"Canopus", "2026-01-15 10:06:00"},
        {"Procyon", "2026-01-15 10:12:00"},
        {"Achernar", "2026-01-15 10:18:00"}}},
      {"62°S in the Drake Passage, 10 kn on 200",
       {{-62.0, -60.0}, utc("2026-07-15 02:00"), 200, 10, {}},
       {-7, 9},
       {{"Canopus", "2026-07-15 02:00:00"},
        {"Rigil Kent.", "2026-07-15 02:05:00"},
        {"Antares", "2026-07-15 02:10:00"},
        {"Fomalhaut", "2026-07-15 02:15:00"},
        {"Achernar", "2026-07-15 02:20:00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAReadableSheet(runOf(testing::syntheticLog(c.truth, c.drError, c.sights, lookup)));
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
