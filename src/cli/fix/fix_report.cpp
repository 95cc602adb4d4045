#include "cli/fix/fix_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cells/log_values.h"
#include "cli/corrections_table.h"
#include "cli/fix/line_sources.h"
#include "cli/output_sink.h"
#include "cli/printable_text.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/parallel.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::fix::FixResult;
using tabrelix::fix::LineOfPosition;
using tabrelix::ship::GeoPoint;

// "41°22.4'N 65°41.3'W".
std::string positionText(const ship::GeoPoint& p) {
  return latitudeText(p.latDeg) + " " + longitudeText(p.lonDeg);
}

// An intercept's size in NM for the summary's column: to a tenth below
// 100 NM, whole miles beyond (the figure in full is in CSV and JSON).
std::string interceptText(double interceptNm) {
  // The sign is dropped here; the lines table adds T or A in its place.
  const double size = std::fabs(interceptNm);
  // The limit is 99.95 and not 100 because of rounding: 99.94 prints as 99.9, while 99.95 would
  // come out as 100.0 and prints as 100.
  return fixed(size, size < 99.95 ? 1 : 0);
}

// The date part and the time part of a UTC instant's text, "2026-06-22" and "04:22:30".
std::string datePart(almanac::UtcSeconds sec) {
  return almanac::formatUtcText(sec).substr(0, 10);
}
std::string timePart(almanac::UtcSeconds sec) {
  // Skips the ten characters of the date and the one after them, then takes eight; whatever
  // follows the seconds is dropped.
  return almanac::formatUtcText(sec).substr(11, 8);
}

// The AP as the table method takes it: whole degrees of latitude.
std::string apText(const ship::GeoPoint& ap) {
  return std::to_string(std::lround(std::fabs(ap.latDeg))) + (ap.latDeg < 0 ? "°S " : "°N ") +
         longitudeText(ap.lonDeg);
}

// A log may hold a million sights: the rows of its tables are written a
// block at a time, each block shared among the cores (each share into a
// text of its own, appended in order), so the text is the same as if one
// thread wrote it.
constexpr std::size_t rowsPerBlock = 1 << 16;
// Used for the shares of a block and also by allOf, which has no blocks. A full block of 65536
// rows is sixteen times this.
constexpr std::size_t rowsPerThread = 4096;

// Appends row(i, out) for i from 0 to count - 1, in order.
void appendRows(StreamedText& out, std::size_t count,
                const std::function<void(std::size_t, std::string&)>& row) {
  // One text for each possible share, so that the threads never append to the same one. They are
  // kept from block to block, which saves allocating them again.
  std::vector<std::string> parts(maxThreads);
  for (std::size_t first = 0; first < count; first += rowsPerBlock) {
    const std::size_t n = std::min(rowsPerBlock, count - first);
    forEachShare(n, rowsPerThread, [&](std::size_t share, std::size_t begin, std::size_t end) {
      std::string& part = parts[share];
      // The text still holds this share's rows of the block before, which would otherwise be
      // written twice.
      part.clear();
      for (std::size_t i = begin; i < end; ++i) row(first + i, part);
    });
    // Only the shares this block used are appended. With 70000 rows the second block has 4464, and
    // the later texts still hold rows of the first block, since only a share that runs clears its
    // text.
    for (std::size_t share = 0; share < shareCount(n, rowsPerThread); ++share) out += parts[share];
    out.handOnIfLarge();
  }
}

// True when pred(i) holds for every i below count, the items shared among
// the cores (a million sights' sources are compared with the first's).
bool allOf(std::size_t count, const std::function<bool(std::size_t)>& pred) {
  // Chars and not bools, because vector<bool> packs its items into shared bytes that threads could
  // not write at the same time. Starting at 1 makes unused shares, and a count of 0, come out
  // true.
  std::vector<char> holds(maxThreads, 1);
  forEachShare(count, rowsPerThread, [&](std::size_t share, std::size_t begin, std::size_t end) {
    // A share stops at its first failure, while the others run on to their own end. pred is called
    // from several threads at once.
    for (std::size_t i = begin; i < end && holds[share]; ++i) holds[share] = pred(i);
  });
  return std::all_of(holds.begin(), holds.end(), [](char h) { return h != 0; });
}

// The day (from 2000) of a time more than a second from midnight, whose
// whole second as the table writes it is on that day; none nearer midnight,
// where the rounding may carry it into the next.
std::optional<double> sureDayOf(almanac::UtcSeconds sec) {
  constexpr double secondsPerDay = 86400;
  const double day = std::floor(sec / secondsPerDay);
  const double ofDay = sec - day * secondsPerDay;
  if (ofDay >= 1 && ofDay <= secondsPerDay - 2) return day;
  return std::nullopt;
}

// True when every sight was taken on the date of the first (as the table writes the times).
bool onOneDate(const FixRun& run) {
  const auto& used = run.sights.used;
  if (used.empty()) return true;
  const almanac::UtcSeconds first = used.timeSec(0);
  const std::string firstDate = datePart(first);
  const std::optional<double> firstDay = sureDayOf(first);
  return allOf(used.size(), [&](std::size_t i) {
    const almanac::UtcSeconds at = used.timeSec(i);
    // Told by the day alone (no text made of a million times) where it is sure.
    if (const auto day = sureDayOf(at); day && firstDay) return *day == *firstDay;
    return datePart(at) == firstDate;
  });
}

// One sight's row of the corrections table.
void correctionRow(const tabrelix::fix::PreparedSight& s, bool oneDate,
                   const CorrectionsColumns& columns, std::string& row) {
  const std::size_t timeWidth = columns.timeWidth;
  const auto& c = s.corrections;
  const std::string when = s.logged.time.kind == tabrelix::fix::TimeKind::none
                               ? std::string("-")
                               : almanac::formatUtcText(s.logged.timeSec);
  appendPadLeft(row, std::to_string(s.logged.line), 4);
  row += ' ';
  appendCorrectionsRow(row, s.figures.name,
                       when == "-" ? std::string_view(when)
                                   : std::string_view(when).substr(oneDate ? 11 : 5, timeWidth),
                       columns, s.logged.hoDeg ? std::nullopt : std::optional(s.logged.hsDeg), c);
}

// Rows of the corrections table.
void correctionsTable(const FixRun& run, StreamedText& out) {
  const bool oneDate = onOneDate(run);
  const std::size_t timeWidth = oneDate ? 8 : 14;
  out += "Corrections, minutes of arc\n";
  const CorrectionsColumns columns = correctionsColumns(timeWidth, run.log.settings.horizon);
  out += padRight("line", 5) + correctionsHeading(columns);
  bool hoLogged = false;
  for (std::size_t i = 0; i < run.sights.used.size() && !hoLogged; ++i)
    hoLogged = run.sights.used.hoLogged(i);
  appendRows(out, run.sights.used.size(), [&](std::size_t i, std::string& row) {
    // A run of sights is shown sight by sight; its average is the runs' table's.
    if (i < run.runOf.size() && run.runOf[i] >= 0) {
      for (const tabrelix::fix::RunSight& m :
           run.runs[static_cast<std::size_t>(run.runOf[i])].sights)
        correctionRow(m.sight, oneDate, columns, row);
      return;
    }
    correctionRow(run.sights.used[i], oneDate, columns, row);
  });
  if (oneDate && run.timed && !run.sights.used.empty())
    out += "(times on " + datePart(run.sights.used.timeSec(0)) + ")\n";
  if (hoLogged) out += "(Ho given: the log's Ho is used as it stands, with no correction)\n";
  if (run.log.settings.horizon) out += horizonNote(*run.log.settings.horizon);
}

// The times logged as zone time or by a watch, turned into UTC.
void timesSection(const FixRun& run, StreamedText& out) {
  const auto& used = run.sights.used;
  if (!run.timed) {
    out += "\n" + wrapped(
                      "No time is logged, for a sight, the DR or the fix: every sight is a "
                      "line at one instant, the time of the fix, and the ship is not run "
                      "between them.",
                      80, 2);
    return;
  }
  const auto inUtc = [&](std::size_t i) {
    return used.timeKind(i) == tabrelix::fix::TimeKind::utc;
  };
  if (allOf(used.size(), inUtc)) return;
  out += "\nTimes as logged, to UTC (ZT + ZD = UT; a watch's error fast is taken off)\n";
  appendRows(out, used.size(), [&](std::size_t i, std::string& row) {
    if (inUtc(i)) return;
    const tabrelix::fix::PreparedSight& s = used[i];
    row += "  line " + padLeft(std::to_string(s.logged.line), 4) + "  " +
           wrapped(timeWorkText(s.logged), 66, 13);
  });
}

// A rate of change of altitude, "+12.3" or "0.0" (minutes a minute).
std::string rateText(double arcminPerMin) {
  const std::string text = fixed(arcminPerMin, 1, true);
  // A signed figure can begin with a space where the sign would stand; in a sentence that would
  // leave a gap.
  return text.front() == ' ' ? text.substr(1) : text;
}

// " (lower limb)", " (upper limb)" or nothing, for a sight's limb.
std::string limbNote(tabrelix::ship::Limb limb) {
  return limb == tabrelix::ship::Limb::lower   ? " (lower limb)"
         : limb == tabrelix::ship::Limb::upper ? " (upper limb)"
                                               : "";
}

// Each run of sights of one body: every sight's Ho, its Hc from the DR (or
// the fix) at its time and its departure from the line of the body's
// computed rate fitted through the run, and the averaged sight that goes to
// the fix; and each run not averaged, its azimuth swinging too far.
void runsSection(const FixRun& run, StreamedText& out) {
  for (const tabrelix::fix::SightRun& r : run.runs) {
    const tabrelix::fix::PreparedSight& a = r.averaged;
    out +=
        "\n" + wrapped("Run of " + std::to_string(r.sights.size()) + " sights of " +
                           (a.figures.hasLimbs ? "the " : "") + a.figures.name +
                           limbNote(a.logged.sextant.limb) + ": the altitude changes " +
                           rateText(r.rateArcminPerMin) + "' a minute" +
                           (r.fromFix ? ", Hc from the fix run back to each sight" : "") +
                           "; each sight's departure from that slope fitted "
                           "through the run (more than " +
                           fixed(tabrelix::fix::runFlagArcmin, 0) + "' from the others: left out)",
                       80, 2);
    out += padRight("line", 6) + padRight("UTC", 10) + padLeft("Ho", 9) +
           padLeft(r.fromFix ? "Hc from fix" : "Hc from DR", 12) + padLeft("Ho-Hc", 8) +
           padLeft("departure", 11) + "\n";
    for (const tabrelix::fix::RunSight& m : r.sights) {
      const tabrelix::fix::PreparedSight& p = m.sight;
      out += padLeft(std::to_string(p.logged.line), 4) + "  " + timePart(p.logged.timeSec) + "  " +
             padLeft(degreesMinutes(p.corrections.hoDeg), 9) +
             padLeft(degreesMinutes(m.computedDeg), 12) +
             padLeft(fixed((p.corrections.hoDeg - m.computedDeg) * 60.0, 1, true), 8) +
             padLeft(fixed(m.departureArcmin, 1, true), 11) +
             (m.flagged ? "  far off: left out" : "") + "\n";
    }
    out += "  " + wrapped("averaged: " + std::to_string(r.kept) + " of " +
                              std::to_string(r.sights.size()) + " sights at " +
                              timePart(a.logged.timeSec) + " UTC, Ho " +
                              degreesMinutes(a.corrections.hoDeg) + ", one line (line " +
                              std::to_string(a.logged.line) + ") in the fix",
                          78, 4);
    out.handOnIfLarge();
  }
  for (const tabrelix::fix::SwingingRun& r : run.swingingRuns) {
    const tabrelix::fix::PreparedSight& first = run.sights.used[r.firstSight];
    const tabrelix::fix::PreparedSight& last = run.sights.used[r.firstSight + r.count - 1];
    out += "\n" + wrapped("Run of " + std::to_string(r.count) + " sights of " +
                              (first.figures.hasLimbs ? "the " : "") + first.figures.name +
                              limbNote(first.logged.sextant.limb) + ", lines " +
                              std::to_string(first.logged.line) + " to " +
                              std::to_string(last.logged.line) + ": its azimuth turns " +
                              fixed(r.swingDeg, 0) + "° over the run (more than " +
                              fixed(tabrelix::fix::runSwingDeg, 0) +
                              "°), so it is not averaged: its lines cut one another, and each "
                              "sight goes to the fix on its own line",
                          80, 2);
    out.handOnIfLarge();
  }
}

// Where a line's time, figures and AP came from, in one row's words.
struct LineSource {
  // Held as the words to be printed, so that two lines are alike exactly when their rows would
  // read the same.
  std::string time, figures, ap;
  bool operator==(const LineSource&) const = default;
};

LineSource sourceOf(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  LineSource source{timeSourceName(s.logged.time.kind), figuresFromText(s), "-"};
  if (source.time == "utc") source.time = "UTC";
  if (i < run.result.lines.size()) {
    const tabrelix::fix::LineInFix& line = run.result.lines[i];
    source.ap = line.circle ? "none: a circle" : apFromText(line.apSource);
  }
  return source;
}

// What sourceOf's words are made from: lines alike in these have the same
// sources (and ones unlike in them are compared by their words).
auto sourceKeyOf(const FixRun& run, std::size_t i) {
  const tabrelix::fix::SightList& used = run.sights.used;
  const tabrelix::fix::FigureSources sources = used.sources(i);
  const bool lined = i < run.result.lines.size();
  const tabrelix::fix::LineInFix none;
  const tabrelix::fix::LineInFix& line = lined ? run.result.lines[i] : none;
  return std::tuple{used.timeKind(i),    sources.gha,         sources.dec,
                    sources.hp,          sources.sd,          used.hasLimbs(i),
                    used.hasParallax(i), used.almanacGave(i), lined,
                    line.circle,         line.apSource};
}

// Every line's sources: one sentence when they are all alike, else a table.
void sourcesSection(const FixRun& run, StreamedText& out) {
  const auto& used = run.sights.used;
  if (used.empty()) return;
  const LineSource first = sourceOf(run, 0);
  const auto firstKey = sourceKeyOf(run, 0);
  const bool alike = allOf(used.size(), [&](std::size_t i) {
    return sourceKeyOf(run, i) == firstKey || sourceOf(run, i) == first;
  });
  const bool lines = !run.result.lines.empty();
  if (alike) {
    out += "\n" + wrapped("Every line: time " +
                              (first.time == "none" ? "not logged" : "as " + first.time) +
                              ", figures from the " + first.figures +
                              (lines ? ", AP from " + first.ap : std::string()) + ".",
                          80, 2);
    return;
  }
  out += "\nWhere each line came from\n" + padRight("line", 6) + padRight("body", 12) +
         padRight("time", 11) + (lines ? padRight("figures", 36) + "AP" : "figures") + "\n";
  appendRows(out, used.size(), [&](std::size_t i, std::string& row) {
    const LineSource source = sourceOf(run, i);
    row += padLeft(std::to_string(used[i].logged.line), 4) + "  " +
           padRight(used[i].figures.name, 11) + " " + padRight(source.time, 10) + " " +
           (lines ? padRight(source.figures, 35) + " " + source.ap : source.figures) + "\n";
  });
}

// The hand figures that stand far from the built-in almanac's.
void handFigureWarningsText(const FixRun& run, StreamedText& out) {
  forEachHandFigureWarning(run, [&](const std::string& warning) {
    out += wrapped(warning, 80, 2);
    out.handOnIfLarge();
  });
}

// Rows of the lines-of-position table.
void linesTable(const FixRun& run, StreamedText& out) {
  out += "\nLines of position (H.O. 208, interpolation " +
         std::string(run.request.interpolation ? "on" : "off") +
         (run.request.singlePass ? ", one pass from the DR" : "") +
         "), intercepts NM Toward/Away\n";
  out += padRight("body", 11) + padLeft("Ho", 9) + padLeft("GHA", 10) + padLeft("Dec", 10) + "  " +
         padRight("AP", 15) + padLeft("Hc", 9) + padLeft("Zn", 6) + padLeft("int.", 7) + "\n";
  appendRows(out, run.result.lines.size(), [&](std::size_t i, std::string& row) {
    const tabrelix::fix::SightList& used = run.sights.used;
    // The tables' figures alone: the line carried and placed in the fix is not shown here.
    const tabrelix::fix::LineReduction lop = run.reduction(i);
    appendPadRight(row, used.name(i), 11);
    appendPadLeft(row, degreesMinutes(used.hoDeg(i)), 9);
    appendPadLeft(row, degreesMinutes(used.ghaDeg(i)), 10);
    appendPadLeft(row, latitudeText(used.decDeg(i)), 10);
    row += "  ";
    appendPadRight(row, lop.circle ? "circle" : apText(lop.ap), 15);
    appendPadLeft(row,
                  degreesMinutes(tabrelix::fix::hcAsWorkedDeg(run, i, lop.hcDeg),
                                 run.request.interpolation || lop.circle ? 1 : 0),
                  9);
    appendPadLeft(row, fixed(lop.znDeg, 1), 6);
    appendPadLeft(row, interceptText(lop.interceptNm) + (lop.toward ? " T" : " A"), 7);
    row += '\n';
  });
}

}  // namespace

std::string circleSightText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition lop = run.line(i);
  const double zenithDistanceDeg = 90.0 - s.corrections.hoDeg;
  return "Line " + std::to_string(s.logged.line) + " (" + s.figures.name + ") is " +
         degreesMinutes(zenithDistanceDeg) +
         " from the zenith: it is worked as its circle of "
         "position, " +
         fixed(tabrelix::fix::circleRadiusNm(s.corrections.hoDeg), 1) +
         " NM round the body's geographical position " + positionText(lop.gp) +
         ", by spherical trigonometry rather than by the tables (within " +
         fixed(tabrelix::fix::circleZenithDistanceDeg, 0) +
         "° of the zenith the tables' straight line, from an AP up to 40 NM away, is not that "
         "circle); its Hc and Zn are exact at the fix" +
         (run.timed ? " run back to " + timePart(s.logged.timeSec) : std::string()) + ".";
}

std::string weakLineText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition lop = run.line(i);
  const tabrelix::fix::LineError& e = lop.methodError;
  std::string text = "Line " + std::to_string(s.logged.line) + " (" + s.figures.name + ") at " +
                     degreesMinutes(s.corrections.hoDeg) + ": the tables' line has an error of " +
                     fixed(e.totalNm(), 1) + " NM of its own here, besides the sextant's " +
                     fixed(run.request.sigmaNm, 1) + " NM (their Hc is good to " +
                     fixed(e.hcNm, 1) + "' at that altitude";
  if (e.departureNm >= 0.05)
    text += ", and the straight line stands " + fixed(e.departureNm, 1) +
            " NM off its circle at the fix";
  text += "): it counts for less in the fix, and widens the ellipse.";
  return text;
}

std::string implausibleSightText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition lop = run.line(i);
  const auto ap = tabrelix::fix::loggedApDistances(run, i);
  std::string text = "Warning: line " + std::to_string(s.logged.line) + " (" + s.figures.name +
                     "): " + (ap ? "its line passes " : "the intercept from the DR is ") +
                     fixed(std::fabs(lop.drInterceptNm), 0) + (ap ? " NM from the DR" : " NM");
  if (lop.hcDeg < 0)
    text += ", and the body is " + degreesMinutes(-lop.hcDeg, 0) + " below the horizon there";
  text += "; more than " + fixed(tabrelix::fix::implausibleInterceptNm, 0) +
          " NM is implausible: " +
          (ap && ap->far() ? "is the AP logged mistyped (it stands " + fixed(ap->fromDrNm, 0) +
                                 " NM from the DR), is the time local rather than UTC, or is it "
                                 "another body? "
                           : "is the time local rather than UTC, or is it another body? ");
  text += lop.leftOut ? "The sight is left out of the fix."
                      : "It is kept: the other sights do not tell it from a DR that is out.";
  return text;
}

std::string farApText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const LineOfPosition lop = run.line(i);
  const tabrelix::fix::LoggedApDistances d = *tabrelix::fix::loggedApDistances(run, i);
  std::string text = "Warning: line " + std::to_string(s.logged.line) + " (" + s.figures.name +
                     "): the AP logged, " +
                     positionText({*s.logged.apLatDeg(), *s.logged.apLonDeg()}) + ", is " +
                     fixed(d.fromDrNm, 0) + " NM from the DR at the sight's time";
  if (d.fromFixNm) text += " and " + fixed(*d.fromFixNm, 0) + " NM from the fix";
  text += "; the tables' line from an AP more than " + fixed(tabrelix::fix::farApNm, 0) +
          " NM off is not the sight's circle where the ship is";
  if (std::fabs(lop.interceptNm) > tabrelix::fix::implausibleInterceptNm)
    text += ", and its intercept from there is " + fixed(std::fabs(lop.interceptNm), 0) + " NM";
  return text + ": is the AP mistyped? The line is worked from it, as logged.";
}

namespace {

// The lines' standard errors in the fix: "a line's standard error 1.0 NM"
// when they are alike to a tenth, else their range.
std::string standardErrorsText(const FixResult& r) {
  double low = 0, high = 0;
  bool first = true;
  for (const tabrelix::fix::LineInFix& line : r.lines) {
    if (line.leftOut) continue;
    const double sigma = line.sigmaNm * r.sigmaScale;
    low = first ? sigma : std::min(low, sigma);
    high = first ? sigma : std::max(high, sigma);
    first = false;
  }
  if (fixed(low, 1) == fixed(high, 1)) return "a line's standard error " + fixed(high, 1) + " NM";
  return "lines' standard errors " + fixed(low, 1) + " to " + fixed(high, 1) + " NM";
}

// The fix's zone time and where its time came from: "ZT 16:00:00 2026-06-21
// (ZD +5); the time of the fix is the log's fix_time"; empty for neither.
std::string fixTimeNote(const FixRun& run) {
  std::string text;
  const almanac::UtcSeconds at = run.request.atSec;
  if (const auto zone = run.log.zoneHours; zone && run.timed) {
    const almanac::UtcSeconds zt = at - *zone * 3600.0;
    text = "ZT " + timePart(zt) + " " + datePart(zt) + " (ZD " + zoneText(*zone) + ")";
  }
  if (!run.atGiven && run.log.fixTimeSec)
    text += (text.empty() ? "the time" : "; the time") + std::string(" is the log's fix time");
  return text;
}

// The one line of a fix that has no other: a line (or circle) of position,
// the AP run to the fix's time, and the point of it nearest the DR.
void lineOnlySection(const FixRun& run, StreamedText& out) {
  const FixResult& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  const auto kept = std::find_if(r.lines.begin(), r.lines.end(),
                                 [](const tabrelix::fix::LineInFix& l) { return !l.leftOut; });
  const auto i = static_cast<std::size_t>(kept - r.lines.begin());
  const LineOfPosition lop = run.line(i);
  if (lop.circle) {
    const double hoDeg = run.sights.used[i].corrections.hoDeg;
    out += "No fix: one sight gives a circle of position only.\n";
    out += "Circle of position: " + fixed(tabrelix::fix::circleRadiusNm(hoDeg), 1) +
           " NM round the body's geographical position " + positionText(lop.gp) + "\n";
  } else {
    out += "No fix: one sight gives a line of position only.\n";
    out += "Line of position: AP " + apText(lop.ap) + ", Zn " + fixed(lop.znDeg, 1) +
           "°, intercept " + fixed(std::fabs(lop.interceptNm), 1) + " NM " +
           (lop.toward ? "toward" : "away") + "\n";
  }
  if (tabrelix::ship::distanceNm(tabrelix::ship::offsetBetween(lop.ap, lop.apAtFixTime)) >= 0.05)
    out += "  the AP run to " + timePart(at) + " UTC " + datePart(at) + ": " +
           positionText(lop.apAtFixTime) + "\n";
  out += "  the point of the line nearest the DR: " + positionText(r.position) + "\n";
  out += "  " + fixed(tabrelix::ship::distanceNm(r.drToFix), 1) + " NM, bearing " +
         bearingText(tabrelix::ship::bearingDeg(r.drToFix)) + ", from the DR " +
         positionText(r.drAtFixTime) + "\n";
}

// Why there is no fix, for every outcome but a fix.
void noFixSection(const FixRun& run, StreamedText& out) {
  const FixResult& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  switch (r.outcome) {
    case FixOutcome::noSight:
      out += "No fix: no sight could be used.\n";
      return;
    case FixOutcome::parallel:
      out += "No fix: the lines of position are parallel (the widest cut is " +
             fixed(r.widestCutDeg, 1) + "°), so they do not cross.\n";
      return;
    case FixOutcome::unsettled:
      out += "No fix: the position still moved " + fixed(r.lastMoveNm, 1) + " NM at the last of " +
             std::to_string(r.iterations) +
             " reductions of the sights; check the DR and the sights.\n";
      return;
    case FixOutcome::farFromSights: {
      const double days = std::fabs(at - r.nearestSightSec) / 86400.0;
      out += wrapped("No fix: the time of the fix, " + almanac::formatUtcText(at) + ", is " +
                         fixed(days, days < 10 ? 1 : 0) + " days from the nearest sight (" +
                         almanac::formatUtcText(r.nearestSightSec) +
                         "); the lines are carried along the track to the time of the fix, "
                         "and a DR is not to be trusted so far: give --at within a day of the "
                         "sights.",
                     80, 2);
      return;
    }
    case FixOutcome::lineOnly:
      lineOnlySection(run, out);
      return;
    case FixOutcome::fix:
      return;
  }
}

// The fix: its position and time, its ellipse, the run from the DR, the
// lines it stands on.
void fixPositionSection(const FixRun& run, StreamedText& out) {
  const FixResult& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  out += (run.timed ? "Fix at " + timePart(at) + " UTC " + datePart(at)
                    : std::string("Fix (no time logged)")) +
         ": " + positionText(r.position) + "\n";
  if (const std::string note = fixTimeNote(run); !note.empty()) out += "  " + note + "\n";
  const double axis = r.ellipse.majorAxisDeg;
  out += "  95 % error ellipse: " + fixed(r.ellipse.semiMajorNm, 1) + " by " +
         fixed(r.ellipse.semiMinorNm, 1) + " NM (semi-axes), major axis " + bearingText(axis) +
         "-" + bearingText(axis + 180) + "\n";
  out += "  from the DR " + positionText(r.drAtFixTime) + ": " +
         fixed(tabrelix::ship::distanceNm(r.drToFix), 1) + " NM, bearing " +
         bearingText(tabrelix::ship::bearingDeg(r.drToFix)) + "\n";
  out += "  " + wrapped(std::to_string(r.linesInFix) + " lines cutting at up to " +
                            fixed(r.widestCutDeg, 0) + "°; " + standardErrorsText(r) + "; " +
                            std::to_string(r.iterations) +
                            (r.iterations == 1 ? " reduction" : " reductions"),
                        78, 4);
}

// Each line's residual from the fix, with the lines left out or likely
// blunders named, and a warning of poor geometry.
void residualsTable(const FixRun& run, StreamedText& out) {
  const FixResult& r = run.result;
  out += "Residuals, NM (+ the line lies beyond the fix toward the body)\n";
  appendRows(out, r.lines.size(), [&](std::size_t i, std::string& row) {
    row += "  line ";
    appendPadLeft(row, std::to_string(run.sights.used.line(i)), 4);
    row += "  ";
    appendPadRight(row, run.sights.used.name(i), 11);
    appendPadLeft(row, fixed(r.lines[i].residualNm, 1, true), 8);
    row += r.lines[i].leftOut   ? "  left out: implausible"
           : r.lines[i].blunder ? "  likely blunder: far beyond the others"
                                : "";
    row += '\n';
  });
  if (r.poorGeometry)
    out += "Poor geometry: no two lines cut at 30° or more (the widest cut is " +
           fixed(r.widestCutDeg, 0) + "°); the fix is weak across the lines.\n";
}

// The fix, its ellipse, the run from the DR and the residuals; or why
// there is none.
void fixSection(const FixRun& run, StreamedText& out) {
  out += "\n";
  if (run.result.outcome != FixOutcome::fix) {
    noFixSection(run, out);
    return;
  }
  fixPositionSection(run, out);
  residualsTable(run, out);
}

// The working of each latitude sight: the latitude rule or the Polaris
// rule, and the line it gives the fix.
void latitudeSection(const FixRun& run, StreamedText& out) {
  bool first = true;
  for (std::size_t i = 0; i < run.latitudes.size(); ++i) {
    if (!run.latitudes[i]) continue;
    if (first) out += "\nLatitude sights\n";
    first = false;
    out += wrapped(latitudeSightText(run, i), 80, 2);
    out.handOnIfLarge();
  }
}

}  // namespace

std::string latitudeSightText(const FixRun& run, std::size_t i) {
  const tabrelix::fix::LatitudeSight& l = *run.latitudes[i];
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  std::string text = s.figures.name + ", line " + std::to_string(s.logged.line) + ": ";
  const std::string ho = "Ho " + degreesMinutes(s.corrections.hoDeg);
  if (!l.refusal.empty()) {
    const bool circle = i < run.result.lines.size() && run.result.lines[i].circle;
    return text + "no latitude: " + l.refusal + "; worked as its " + (circle ? "circle" : "line") +
           " of position";
  }
  if (l.polaris) {
    const auto& p = *l.polaris;
    text += "by the Polaris rule, " + ho + " - 1° + a0 " + degreesMinutes(p.a0Arcmin / 60) +
            " + a1 " + fixed(p.a1Arcmin, 1) + "' + a2 " + fixed(p.a2Arcmin, 1) + "' (LHA Aries " +
            fixed(p.lhaAriesDeg, 1) + "°) = Lat " + latitudeText(p.latitudeDeg) +
            "; by iteration " + latitudeText(p.exactLatitudeDeg) + " (the rule " +
            fixed(p.differenceArcmin, 2, true) + "'); Polaris bore " + fixed(p.azimuthDeg, 1) + "°";
  } else if (l.meridian && l.meridian->lowerTransit) {
    text += "meridian altitude below the pole, " + ho + " + polar distance " +
            degreesMinutes(l.meridian->polarDistanceDeg) + " = Lat " + latitudeText(l.latitudeDeg);
  } else if (l.meridian) {
    const double z = l.meridian->zenithDistanceDeg;
    text += "meridian altitude, " + ho + ", the body bearing " +
            (l.meridian->bearsNorth ? "north" : "south") + (l.sideFromBearing ? " as logged" : "") +
            ": zenith distance " + degreesMinutes(std::fabs(z)) + (z >= 0 ? " N" : " S") +
            ", Dec " + declinationText(l.decDeg) + ", Lat " + latitudeText(l.latitudeDeg);
  }
  if (l.meridian)
    text += " (taken " + fixed(std::fabs(l.fromMeridianDeg) * 4.0, 1) + " min of time " +
            (l.fromMeridianDeg < 0 ? "before" : "after") + " the " +
            (l.meridian->lowerTransit ? "transit" : "passage") + ", the rule " +
            fixed(l.ruleErrorArcmin, 2) + "' out there)";
  return text + "; in the fix as a line of Zn " + (l.lineZnDeg == 0 ? "000°" : "180°");
}

void writeFixSummary(const FixRun& run, const OutputSink& sink) {
  StreamedText out(sink);
  const auto& log = run.log;
  out += "Sight log " + printableText(run.logName) + "\n";
  if (run.correctionsAlone)
    out += log.hasDr ? "Corrections alone (--corrections): no line of position, no fix\n\n"
                     : "Corrections alone (the log gives no DR): no line of position, no fix\n\n";
  else
    out += "DR " + positionText({log.drLatDeg, log.drLonDeg}) +
           (run.timed ? " at " + almanac::formatUtcText(log.drTimeSec) : " (no time logged)") +
           ", course " + bearingText(log.courseDeg) + ", speed " + fixed(log.speedKn, 1) + " kn" +
           (log.changes.empty() ? "" : ", with later changes") + "\n\n";
  if (!run.sights.used.empty()) {
    correctionsTable(run, out);
    timesSection(run, out);
    runsSection(run, out);
    if (!run.result.lines.empty()) linesTable(run, out);
    latitudeSection(run, out);
    sourcesSection(run, out);
  }
  handFigureWarningsText(run, out);
  const auto& lines = run.result.lines;
  // The notes of a few lines among a million: the lines are looked through
  // on the cores, the notes written in order.
  const auto noted = [&](const std::function<bool(const tabrelix::fix::LineInFix&)>& wanted,
                         std::string (*note)(const FixRun&, std::size_t)) {
    appendRows(out, lines.size(), [&](std::size_t i, std::string& row) {
      if (wanted(lines[i])) row += wrapped(note(run, i), 80, 2);
    });
  };
  noted([](const tabrelix::fix::LineInFix& l) { return l.circle; }, circleSightText);
  noted([](const tabrelix::fix::LineInFix& l) { return l.weak && !l.leftOut; }, weakLineText);
  appendRows(out, lines.size(), [&](std::size_t i, std::string& row) {
    if (lines[i].apSource != tabrelix::fix::ApSource::chosen) return;
    if (const auto d = tabrelix::fix::loggedApDistances(run, i); d && d->far())
      row += wrapped(farApText(run, i), 80, 2);
  });
  noted([](const tabrelix::fix::LineInFix& l) { return l.implausible; }, implausibleSightText);
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused) {
    out += wrapped(printableText("Not used: line " + std::to_string(s.line) + " (" + s.body +
                                 "): " + s.reason),
                   80, 2);
    out.handOnIfLarge();
  }
  if (!run.correctionsAlone) fixSection(run, out);
  out.handOn();
}

std::string fixSummaryText(const FixRun& run) {
  std::string text;
  writeFixSummary(run, gatherInto(text));
  return text;
}

}  // namespace tabrelix::cli::fix
