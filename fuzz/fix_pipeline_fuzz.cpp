// Fuzz target: the whole of `tabrelix fix` after the command line, from the
// bytes of a sight log to every output: the log read, each sight corrected
// and reduced, the fix crossed, the text summary with the work forms, the
// CSV, the JSON, the GPX and the plotting sheet's description. The bodies
// come from a made-up almanac (fixed declinations, hour angles turning at
// the sky's own rates), so that a run is fast and the same every time. The
// first byte picks the options (interpolation, the time of the fix, one
// pass, corrections alone); the
// rest is the log. Checked on every input:
//   - a faulty log gives status 65, at most the faults kept and the line of
//     those left out, each with its line, its column and what is expected;
//   - a sound log gives a fix whose figures are finite and on the globe, a
//     finite ellipse, finite lines; outputs without a "nan" or an "inf";
//     CSV and JSON in valid UTF-8; a sheet whose every figure is finite.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/fix/fix_command.h"
#include "cli/fix/fix_records.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/gpx_output.h"
#include "cli/fix/nmea_output.h"
#include "cli/fix/plotting_sheet.h"
#include "core/utf8.h"
#include "draw/drawing.h"
#include "fix/log_fix.h"
#include "fix/sight_log.h"
#include "invariant.h"
#include "nmea/fix_feed.h"
#include "nmea/sentence.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

// A made-up almanac: each body a fixed declination and an hour angle turning
// at its own rate from a fixed start at 2000-01-01 00:00 UTC.
struct MadeUpBody {
  const char* name;
  double ghaAtStartDeg, degPerHour, decDeg, semiDiameterDeg, parallaxDeg;
  bool limbs, moon;
};

constexpr MadeUpBody madeUpBodies[] = {
    {"Sun", 180.0, 15.0, 23.0, 0.267, 0.0024, true, false},
    {"Moon", 40.0, 14.49, -18.0, 0.25, 0.95, true, true},
    {"Venus", 300.0, 15.0, 10.0, 0.0, 0.005, false, false},
    {"Vega", 80.0, 15.041, 38.8, 0, 0, false, false},
    {"Capella", 200.0, 15.041, 46.0, 0, 0, false, false},
    {"Polaris", 320.0, 15.041, 89.35, 0, 0, false, false},
    {"Acrux", 130.0, 15.041, -63.1, 0, 0, false, false},
    {"Alpha", 10.0, 15.041, 20.0, 0, 0, false, false},
    {"Beta", 70.0, 15.041, -5.0, 0, 0, false, false},
};

// The made-up almanac's answer for `name` at `timeSec`; it ends in 2100.
fix::BodyLookupResult madeUpLookup(std::string_view name, double timeSec) {
  for (const MadeUpBody& b : madeUpBodies) {
    if (name != b.name) continue;
    if (timeSec > 100.0 * 365.25 * 86400.0)
      return {Failure{"the time is outside this almanac, expected a time before 2100"}};
    fix::BodyFigures f;
    f.name = b.name;
    f.ghaDeg = std::fmod(b.ghaAtStartDeg + b.degPerHour * timeSec / 3600.0, 360.0);
    if (f.ghaDeg < 0) f.ghaDeg += 360.0;
    f.decDeg = b.decDeg;
    f.semiDiameterDeg = b.semiDiameterDeg;
    f.horizontalParallaxDeg = b.parallaxDeg;
    f.hasLimbs = b.limbs;
    f.isMoon = b.moon;
    return {f};
  }
  return {Failure{"'" + cutShort(name) + "' is not a body of this almanac, expected Vega"}, true};
}

bool within(double x, double lo, double hi) {
  return std::isfinite(x) && x >= lo && x <= hi;
}

// `text` with every logged body name taken out, so that a name such as
// "nan" does not pass for a figure.
std::string withoutNames(std::string text, const fix::SightLog& log) {
  for (const fix::LoggedSight& s : log.sights) {
    if (s.body.empty()) continue;
    for (std::size_t at = text.find(s.body); at != std::string::npos; at = text.find(s.body, at))
      text.erase(at, s.body.size());
  }
  return text;
}

// True when `text` holds "nan" or "inf" as a word (any case): a figure that
// is not a number shown as one.
bool showsNonFinite(std::string_view text) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const std::string_view word : {"nan", "inf"}) {
    for (std::size_t at = lower.find(word); at != std::string::npos;
         at = lower.find(word, at + 1)) {
      const bool before = at > 0 && letter(lower[at - 1]);
      const bool after = at + 3 < lower.size() && letter(lower[at + 3]);
      if (!before && !after) return true;
    }
  }
  return false;
}

// True when `text` is valid UTF-8 throughout.
bool validUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto d = decodeUtf8({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    if (d.status != Utf8Status::character) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

void checkPoint(const draw::Point& p) {
  if (!std::isfinite(p.xPt) || !std::isfinite(p.yPt)) fail("a sheet point that is not finite");
}

// Every figure of the sheet is finite.
void checkSheet(const draw::Drawing& sheet) {
  if (!(sheet.widthPt > 0) || !(sheet.heightPt > 0)) fail("a sheet without a size");
  for (const draw::Page& page : sheet.pages) {
    for (const draw::Shape& shape : page.shapes) {
      if (const auto* l = std::get_if<draw::Line>(&shape)) {
        checkPoint(l->from);
        checkPoint(l->to);
      } else if (const auto* p = std::get_if<draw::Polyline>(&shape)) {
        for (const draw::Point& q : p->points) checkPoint(q);
      } else if (const auto* e = std::get_if<draw::Ellipse>(&shape)) {
        checkPoint(e->centre);
        if (!within(e->radiusXPt, 0, 1e9) || !within(e->radiusYPt, 0, 1e9) ||
            !std::isfinite(e->rotationDeg))
          fail("a sheet ellipse that is not finite");
      } else if (const auto* t = std::get_if<draw::Text>(&shape)) {
        checkPoint(t->at);
        if (!validUtf8(t->utf8)) fail("a sheet text that is not UTF-8", t->utf8);
      }
    }
  }
}

// The fix's own figures: finite, on the globe.
void checkFix(const cli::fix::FixRun& run) {
  const fix::FixResult& r = run.result;
  // Corrections alone (a log without a DR) give no line at all.
  const std::size_t lines = run.correctionsAlone ? 0 : run.sights.used.size();
  if (r.outcome != fix::FixOutcome::farFromSights && r.lines.size() != lines)
    fail("a line for each sight used, or none for corrections alone");
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const fix::LineOfPosition lop = run.line(i);
    if (!std::isfinite(lop.interceptNm) || !within(lop.znDeg, 0, 360) ||
        !std::isfinite(lop.hcDeg) || !std::isfinite(lop.residualNm))
      fail("a line of position that is not finite");
  }
  if (!fix::hasPosition(r.outcome)) return;
  if (!within(r.position.latDeg, -90, 90) || !within(r.position.lonDeg, -180, 180))
    fail("a fix off the globe");
  if (r.outcome == fix::FixOutcome::fix &&
      (!within(r.ellipse.semiMajorNm, 0, 1e9) || !within(r.ellipse.semiMinorNm, 0, 1e9)))
    fail("an ellipse that is not finite");
}

// NMEA 0183 as every reader takes it: each sentence framed, its checksum
// right, printable ASCII within 82 characters, no nan or inf in a field.
void checkSentences(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) fail("a sentence without CR LF", text.substr(at));
    const std::string s = text.substr(at, end - at);
    if (s.size() + 2 > nmea::longestSentence) fail("a sentence over 82 characters", s);
    if (s.size() < 4 || s[0] != '$' || s[s.size() - 3] != '*') fail("a sentence unframed", s);
    if (nmea::checksumOf(s.substr(1, s.size() - 4)) != s.substr(s.size() - 2))
      fail("a sentence with a wrong checksum", s);
    for (const char c : s)
      if (c < 0x20 || c > 0x7E) fail("a sentence with a byte that is not printable ASCII", s);
    if (s.find("nan") != std::string::npos || s.find("inf") != std::string::npos)
      fail("a sentence shows nan or inf", s);
    at = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  cli::fix::FixOptions options;
  options.logPath = "log.csv";
  options.interpolation = (data[0] & 1) == 0;
  options.forms = (data[0] & 2) != 0;
  options.singlePass = (data[0] & 0x20) != 0;
  options.correctionsAlone = (data[0] & 0x40) != 0;

  const fix::SightLog log = fix::readSightLog(text);
  if (!log.faults.empty()) {
    const cli::CommandOutcome outcome = cli::fix::workSightLog(options, text, madeUpLookup);
    if (outcome.status != 65) fail("a faulty log without status 65");
    if (std::count(outcome.err.begin(), outcome.err.end(), '\n') >
        static_cast<long>(fix::kFaultsKept) + 1)
      fail("more faults shown than are kept");
    const fix::FaultList faults = fix::everyFaultOf(log, madeUpLookup);
    for (const fix::LogFault& f : faults.kept)
      if (f.line < 1 || f.column.empty() || f.message.find("expected") == std::string::npos)
        fail("a fault without its line, column or what is expected", f.message);
    // The log read sight by sight tells the faults the whole log does.
    const fix::FaultList asRead =
        fix::everyFaultOf(log, madeUpLookup,
                          options.correctionsAlone || !log.hasDr ? fix::PreparedFor::corrections
                                                                 : fix::PreparedFor::fix);
    std::string told;
    for (const fix::LogFault& f : asRead.kept) told += fix::formatLogFault("log.csv", f) + "\n";
    if (asRead.notKept != 0) told += fix::moreFaultsLine(asRead.notKept) + "\n";
    if (outcome.err != told) fail("the faults told are not the whole log's", outcome.err);
    return 0;
  }
  // The time of the fix: the last sight's, or some hours from the first.
  if ((data[0] & 0x1C) != 0 && !log.sights.empty())
    options.atSec = log.sights.front().timeSec + 3600.0 * ((data[0] >> 2) & 7) - 4 * 3600.0;

  const cli::CommandOutcome outcome = cli::fix::workSightLog(options, text, madeUpLookup);
  if (outcome.status != 0 && outcome.status != 65) fail("a sound log with another status");
  if (outcome.status != 0) return 0;  // every sight refused: each a fault
  const cli::fix::FixRun run = cli::fix::fixFromLog(options, log, madeUpLookup);
  checkFix(run);
  // The log worked sight by sight as it is read is the log worked whole
  // (whose "?" sights fixFromLog leaves unnamed).
  const bool unnamed = std::any_of(log.sights.begin(), log.sights.end(),
                                   [](const fix::LoggedSight& s) { return s.body == "?"; });
  if (!options.forms && !unnamed && outcome.out != cli::fix::fixSummaryText(run))
    fail("the summary of the log as read is not the whole log's", outcome.out);
  for (const std::string& out :
       {outcome.out, cli::fix::fixSummaryText(run), cli::fix::fixCsv(run), cli::fix::fixJson(run)})
    if (showsNonFinite(withoutNames(out, log))) fail("an output shows nan or inf", out);
  if (!validUtf8(cli::fix::fixCsv(run))) fail("CSV that is not UTF-8");
  if (!validUtf8(cli::fix::fixJson(run))) fail("JSON that is not UTF-8");
  if (run.correctionsAlone) return 0;  // no sheet and no GPX to draw
  if (showsNonFinite(withoutNames(cli::fix::fixGpx(run), log))) fail("GPX shows nan or inf");
  checkSheet(cli::fix::plottingSheet(run));
  if (const auto fix = cli::fix::fixToFeed(run)) {
    std::string all = nmea::fixSentences(*fix, std::nullopt);
    for (const double hours : {0.0, 1.0, 5.0, -30.0})
      for (const nmea::FeedAs as : {nmea::FeedAs::own, nmea::FeedAs::target})
        all += nmea::feedSecond(*fix, fix->fixTimeSec + hours * 3600.0, as).sentences;
    checkSentences(all);
  }
  return 0;
}
