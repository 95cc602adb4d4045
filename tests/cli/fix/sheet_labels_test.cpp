// The plotting sheet read as a navigator reads it: every label stands clear
// of every line, symbol and other label (the faint grid aside), worked out
// from the drawing's own geometry (each text's box in the embedded font,
// each stroke as clipped on the page); and the sheet says what each mark
// is. On the worked example, on a ship crossing the date line and on one at
// 62°S, each from sights built backwards from a known track.
#include "cli/fix/sheet_labels.h"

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
#include "core/constants.h"
#include "core/utf8.h"
#include "draw/render.h"
#include "draw/shape_geometry.h"
#include "fix/almanac_lookup.h"
#include "fix/lop_geometry.h"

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

std::string clockOf(double sec) {
  return almanac::formatUtcText(sec).substr(11, 5);
}

double distance(const draw::Point& a, const draw::Point& b) {
  return std::hypot(a.xPt - b.xPt, a.yPt - b.yPt);
}

// How far `p` lies from the segment.
double distanceToSegment(const draw::Point& p, const draw::Segment& s) {
  const double dx = s.to.xPt - s.from.xPt, dy = s.to.yPt - s.from.yPt;
  const double lengthSq = dx * dx + dy * dy;
  const double t =
      lengthSq > 0
          ? std::clamp(((p.xPt - s.from.xPt) * dx + (p.yPt - s.from.yPt) * dy) / lengthSq, 0.0, 1.0)
          : 0.0;
  return distance(p, {s.from.xPt + t * dx, s.from.yPt + t * dy});
}

// Checks that every label stands by what it names: a mark's (the fix, a DR,
// an AP) within reach of the mark or tied to it by a dotted leader that
// runs from the mark to the label; a line's along that line, or its number
// beside it and keyed in the table beside the sheet. And that nothing but
// their own shapes is drawn through the DR and fix symbols.
void expectLabelsByWhatTheyName(const FixRun& run) {
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  const draw::Drawing sheet = plottingSheet(run);
  const SheetFrame frame = sheetFrameFor(run);
  const draw::TextMetrics metrics;
  std::vector<std::pair<const draw::Text*, draw::Quad>> texts;
  std::vector<draw::Segment> leaders;
  for (const draw::Shape& shape : sheet.pages.at(0).shapes) {
    if (const auto* t = std::get_if<draw::Text>(&shape)) texts.push_back({t, metrics.boxOf(*t)});
    if (const auto* l = std::get_if<draw::Line>(&shape); l && !l->pen.dashPt.empty())
      leaders.push_back({l->from, l->to});
  }
  const auto find =
      [&](const std::string& text) -> const std::pair<const draw::Text*, draw::Quad>* {
    for (const auto& t : texts)
      if (t.first->utf8 == text) return &t;
    return nullptr;
  };
  const auto byMark = [&](const std::string& text, const draw::Point& mark, double nearPt) {
    const auto* label = find(text);
    if (!label) return ADD_FAILURE() << "no label '" << text << "'", void();
    const double away = distance(mark, nearestPointOf(label->second, mark));
    if (away <= nearPt) return;
    for (const draw::Segment& l : leaders) {
      const bool fromMark =
          distance(l.from, mark) <= 8 && distance(l.to, nearestPointOf(label->second, l.to)) <= 2.5;
      const bool toMark = distance(l.to, mark) <= 8 &&
                          distance(l.from, nearestPointOf(label->second, l.from)) <= 2.5;
      if (fromMark || toMark) return;
    }
    ADD_FAILURE() << "'" << text << "' stands " << away << " pt from its mark, with no leader";
  };
  const auto& r = run.result;
  const std::string fixTime = clockOf(run.request.atSec);
  const draw::Point fix = frame.toPage(r.position);
  byMark("Fix " + fixTime, fix, std::max(16.0, r.ellipse.semiMajorNm * frame.pointsPerNm + 8) + 1);
  const draw::Point drNow = frame.toPage(r.drAtFixTime),
                    drThen = frame.toPage(run.request.track.dr);
  byMark("DR " + fixTime, drNow, 15);
  byMark("DR " + clockOf(run.request.track.drTimeSec), drThen, 15);
  std::size_t number = 0;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;
    const auto lop = run.line(i);
    ++number;
    const std::string name = run.sights.used[i].figures.name;
    SCOPED_TRACE(name);
    if (!lop.circle) byMark("AP " + name, frame.toPage(lop.apAtFixTime), 11);
    const auto seg = tabrelix::fix::lopSegment(lop, frame.centre, 2 * frame.halfSideNm());
    const draw::Segment line{frame.toPage(seg.from), frame.toPage(seg.to)};
    const double lineDeg =
        std::atan2(line.to.yPt - line.from.yPt, line.to.xPt - line.from.xPt) / radiansPerDegree;
    bool named = false;
    for (const auto& [text, box] : texts) {
      const draw::Point middle{(box.corners[0].xPt + box.corners[2].xPt) / 2,
                               (box.corners[0].yPt + box.corners[2].yPt) / 2};
      const double turn = std::fmod(std::fabs(text->rotationDeg - lineDeg), 180.0);
      const bool along = std::min(turn, 180 - turn) < 0.5 && distanceToSegment(middle, line) < 12;
      const bool byName =
          text->utf8.rfind(name + " " + clockOf(run.sights.used[i].logged.timeSec), 0) == 0;
      const bool byNumber =
          text->utf8 == std::to_string(number) && distanceToSegment(middle, line) < 12;
      if ((byName && along) || byNumber) named = true;
      if (byNumber) {
        // ... and the number keyed in the table beside the sheet.
        bool keyed = false;
        for (const auto& row : texts) {
          const std::string& t = row.first->utf8;
          const auto start = t.find_first_not_of(' ');
          keyed =
              keyed || (start != std::string::npos &&
                        t.substr(start).rfind(std::to_string(number) + " " + name + " ", 0) == 0);
        }
        EXPECT_TRUE(keyed) << "line " << number << " is not in the table beside the sheet";
      }
    }
    EXPECT_TRUE(named) << "the line of " << name << " is named neither along it nor by its number";
  }
  // Nothing through the symbols: no stroke passes within their reach but
  // their own shapes (and the fix's ellipse round it).
  struct Symbol {
    draw::Point centre;
    double reachPt;
    const char* what;
  };
  const Symbol symbols[] = {
      {fix, 4.5, "the fix"}, {drNow, 5.5, "the DR"}, {drThen, 5.5, "the logged DR"}};
  for (const draw::Shape& shape : sheet.pages.at(0).shapes) {
    const auto* curve = std::get_if<draw::Polyline>(&shape);
    if (curve && isGridColour(curve->pen.colour)) continue;  // the faint grid: ground
    if (const auto* e = std::get_if<draw::Ellipse>(&shape); e && distance(e->centre, fix) < 0.01)
      continue;
    const std::vector<draw::Segment> strokes = draw::strokesOf(shape);
    for (const Symbol& symbol : symbols) {
      const bool own = std::all_of(strokes.begin(), strokes.end(), [&](const draw::Segment& s) {
        return distance(s.from, symbol.centre) <= 6 && distance(s.to, symbol.centre) <= 6;
      });
      if (own) continue;
      for (const draw::Segment& s : strokes)
        if (distanceToSegment(symbol.centre, s) < symbol.reachPt) {
          ADD_FAILURE() << "a stroke from (" << s.from.xPt << ", " << s.from.yPt << ") to ("
                        << s.to.xPt << ", " << s.to.yPt << ") runs through " << symbol.what;
          break;
        }
    }
  }
}

// Checks that no label meets anything, none was left off, and the sheet
// names the fix, both DRs, each AP and each line.
void expectAReadableSheet(const FixRun& run) {
  ASSERT_EQ(run.result.outcome, FixOutcome::fix);
  const draw::Drawing sheet = plottingSheet(run);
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
    // Its name along it, or its number (keyed beside the sheet) where
    // the lines crowd.
    EXPECT_TRUE(has(texts, s.figures.name + " " + sightTime +
                               (sightTime == fixTime ? "" : " → " + fixTime)) ||
                has(texts, std::to_string(i + 1)))
        << s.figures.name;
  }
}

TEST(SheetLabels, TheWorkedExampleReadsClear) {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/sights.csv");
  std::stringstream log;
  log << file.rdbuf();
  const FixRun run = runOf(log.str());
  expectAReadableSheet(run);
  expectLabelsByWhatTheyName(run);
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

// Two, four, five and twelve lines, at 62°S and across the date line: the
// sheet reads clear and every label stands by what it names. Twelve lines
// at 62°S crowd the APs along one parallel and the lines round the fix.
TEST(SheetLabels, FromTwoToTwelveLinesAt62SouthAndAcrossTheDateLine) {
  const tabrelix::fix::BodyLookup lookup = tabrelix::fix::almanacLookup(testing::theAlmanac(), 0);
  struct Case {
    const char* name;
    tabrelix::ship::Track truth;
    tabrelix::ship::OffsetNm drError;
    std::vector<testing::PlannedSight> sights;
  };
  const tabrelix::ship::Track drake{{-62.0, -60.0}, utc("2026-07-15 02:00"), 200, 10, {}};
  const Case cases[] = {
      {"two stars at 62°S",
       drake,
       {-7, 9},
       {{"Canopus", "2026-07-15 02:00:00"}, {"Fomalhaut", "2026-07-15 02:04:00"}}},
      {"crossing the date line eastward, 15 kn on 080",
       {{-20.0, 179.92}, utc("2026-01-15 10:00"), 80, 15, {}},
       {6, -8},
       {{"Sirius", "2026-01-15 10:00:00"},
        {"Canopus", "2026-01-15 10:06:00"},
        {"Procyon", "2026-01-15 10:12:00"},
        {"Achernar", "2026-01-15 10:18:00"}}},
      {"62°S in the Drake Passage, 10 kn on 200",
       drake,
       {-7, 9},
       {{"Canopus", "2026-07-15 02:00:00"},
        {"Rigil Kent.", "2026-07-15 02:05:00"},
        {"Antares", "2026-07-15 02:10:00"},
        {"Fomalhaut", "2026-07-15 02:15:00"},
        {"Achernar", "2026-07-15 02:20:00"}}},
      {"twelve stars at 62°S",
       drake,
       {-7, 9},
       {{"Canopus", "2026-07-15 02:00:00"},
        {"Fomalhaut", "2026-07-15 02:02:00"},
        {"Antares", "2026-07-15 02:04:00"},
        {"Achernar", "2026-07-15 02:06:00"},
        {"Nunki", "2026-07-15 02:08:00"},
        {"Al Na'ir", "2026-07-15 02:10:00"},
        {"Spica", "2026-07-15 02:12:00"},
        {"Acrux", "2026-07-15 02:14:00"},
        {"Sabik", "2026-07-15 02:16:00"},
        {"Menkent", "2026-07-15 02:18:00"},
        {"Miaplacidus", "2026-07-15 02:20:00"},
        {"Suhail", "2026-07-15 02:22:00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FixRun run = runOf(testing::syntheticLog(c.truth, c.drError, c.sights, lookup));
    expectAReadableSheet(run);
    expectLabelsByWhatTheyName(run);
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix
