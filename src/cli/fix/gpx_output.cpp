#include "cli/fix/gpx_output.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cells/log_values.h"
#include "cli/printable_text.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/xml_text.h"
#include "fix/lop_geometry.h"
#include "ship/local_frame.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::ship::GeoPoint;

// How long each line's track is either side of the fix, NM: long enough to
// see its direction on a plotter's chart, short enough to stay near the fix.
constexpr double lineHalfLengthNm = 10.0;

// `text` as valid UTF-8 without the control characters XML refuses (a file
// name's bytes from outside as \xNN, as the messages show them), escaped.
std::string gpxText(const std::string& given) {
  return xmlEscaped(printableText(given));
}

// lat="..." lon="..." to 1e-7 degree (about 1 cm), the longitude in
// [-180, 180) as the schema has it; a point on the date line at the end of
// a piece east of it (`eastOfDateLine`) stays there, at 179.9999999.
std::string coordinates(const ship::GeoPoint& p, bool eastOfDateLine = false) {
  char text[96];
  double lon = normalizedLongitudeDeg(p.lonDeg);
  if (lon >= 180 - 0.5e-7 || lon <= -180 + 0.5e-7)
    lon = eastOfDateLine ? 179.9999999 : -180;  // 180.0000000 is not a GPX longitude
  std::snprintf(text, sizeof text, "lat=\"%.7f\" lon=\"%.7f\"", p.latDeg, lon);
  return text;
}

// A path cut where it crosses the date line (two points more than 180° of
// longitude apart go the short way, across it), each cut ending and
// starting on the line itself, so that a plotter's flat chart never draws
// a leg the long way round the world. The latitude on the line is
// interpolated along the leg, whose points lie a few miles apart.
std::vector<std::vector<ship::GeoPoint>> piecesOf(const std::vector<ship::GeoPoint>& path) {
  std::vector<std::vector<ship::GeoPoint>> pieces(1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      const double a = normalizedLongitudeDeg(path[i - 1].lonDeg);
      const double b = normalizedLongitudeDeg(path[i].lonDeg);
      if (std::fabs(b - a) > 180) {
        // The leg across 180° (eastward from a > 0, westward from a < 0):
        // the share of it before the line.
        const double before = a > 0 ? 180 - a : a + 180, after = b > 0 ? 180 - b : b + 180;
        const double share = before + after > 0 ? before / (before + after) : 0.5;
        const double lat = path[i - 1].latDeg + share * (path[i].latDeg - path[i - 1].latDeg);
        pieces.back().push_back({lat, a > 0 ? 180.0 : -180.0});
        pieces.push_back({{lat, b > 0 ? 180.0 : -180.0}});
      }
    }
    pieces.back().push_back(path[i]);
  }
  return pieces;
}

// 2026-06-21T19:40:00Z, to the second.
std::string isoTime(almanac::UtcSeconds sec) {
  return almanac::formatUtc(almanac::utcDateTimeAt(sec));
}

// "2026-06-21 19:40:00", a time as a mark's name carries it.
std::string nameTime(almanac::UtcSeconds sec) {
  return almanac::formatUtcText(sec).substr(0, 19);
}

// A waypoint's name, its distinguishing part first: a code of two letters
// and the hour and minute (UTC), then the whole time, "FX0526 2026-06-22
// 05:26:40". Plotters that keep six characters of a name (NMEA's) keep
// the code, which tells the marks of one fix apart.
// A log with no time gives its marks none: "FX no time".
std::string markName(const char* code, std::optional<almanac::UtcSeconds> sec) {
  if (!sec) return code + std::string(" no time");
  const std::string when = nameTime(*sec);
  return code + when.substr(11, 2) + when.substr(14, 2) + " " + when;
}

// "010" of a bearing.
std::string bearingText(double deg) {
  char text[8];
  std::snprintf(text, sizeof text, "%03ld", std::lround(normalizedDeg(deg)) % 360);
  return text;
}

struct Waypoint {
  ship::GeoPoint at;
  std::optional<almanac::UtcSeconds> timeSec;  // none for a log with no time
  std::string name, desc, sym, type;
};

std::string waypoint(const Waypoint& w) {
  return "  <wpt " + coordinates(w.at) + ">\n" +
         (w.timeSec ? "    <time>" + isoTime(*w.timeSec) + "</time>\n" : std::string()) +
         "    <name>" + gpxText(w.name) + "</name>\n    <desc>" + gpxText(w.desc) +
         "</desc>\n    <sym>" + w.sym + "</sym>\n    <type>" + w.type + "</type>\n  </wpt>\n";
}

// A track through the points: one segment, or one on each side of the date
// line where it crosses it.
std::string track(const std::string& name, const std::string& desc, const std::string& type,
                  const std::vector<ship::GeoPoint>& points) {
  std::string out = "  <trk>\n    <name>" + gpxText(name) + "</name>\n    <desc>" + gpxText(desc) +
                    "</desc>\n    <type>" + type + "</type>\n";
  for (const std::vector<ship::GeoPoint>& piece : piecesOf(points)) {
    out += "    <trkseg>\n";
    for (const ship::GeoPoint& p : piece)
      out += "      <trkpt " + coordinates(p, p.lonDeg == 180.0) + "/>\n";
    out += "    </trkseg>\n";
  }
  return out + "  </trk>\n";
}

// The 95 % ellipse round the fix, closed (its last point its first), in a
// frame on the sphere centred on the fix.
std::vector<ship::GeoPoint> ellipseOutline(const ship::GeoPoint& fix,
                                           const tabrelix::fix::ErrorEllipse& e) {
  const tabrelix::ship::LocalFrame frame(fix);
  const double axis = toRadians(e.majorAxisDeg);
  std::vector<ship::GeoPoint> points;
  constexpr int sides = 72;
  for (int i = 0; i <= sides; ++i) {
    const double a = 2 * pi * (i % sides) / sides;
    const double along = e.semiMajorNm * std::cos(a), across = e.semiMinorNm * std::sin(a);
    points.push_back(frame.pointAt({along * std::cos(axis) - across * std::sin(axis),
                                    along * std::sin(axis) + across * std::cos(axis)}));
  }
  return points;
}

}  // namespace

std::string fixGpx(const FixRun& run, std::optional<almanac::UtcSeconds> createdSec) {
  const auto& r = run.result;
  // A log with no time at all has its fix and its DR at no time: the GPX
  // gives them none, rather than the clock's epoch.
  const std::optional<almanac::UtcSeconds> at =
      run.timed ? std::optional(run.request.atSec) : std::nullopt;
  const std::string when = at ? nameTime(*at) : std::string("no time");
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tabrelix fix\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <metadata>\n    <name>" +
      gpxText("Sights of " + run.logName) + "</name>\n";
  if (createdSec) out += "    <time>" + isoTime(*createdSec) + "</time>\n";
  out += "  </metadata>\n";
  // Symbols of the plotters' common table (gpsbabel's), so that every
  // plotter shows them as meant: the fix a red circle, the DRs green (the
  // sheet's track), a single line's point nearest the DR blue.
  if (r.outcome == FixOutcome::fix) {
    out += waypoint({r.position, at, markName("FX", at),
                     "95 % ellipse " + fixed(r.ellipse.semiMajorNm, 1) + " by " +
                         fixed(r.ellipse.semiMinorNm, 1) + " NM, major axis " +
                         bearingText(r.ellipse.majorAxisDeg) + " deg; " +
                         std::to_string(r.linesInFix) + " lines",
                     "Circle, Red", "Fix"});
  } else if (r.outcome == FixOutcome::lineOnly) {
    out += waypoint({r.position, at, markName("LP", at),
                     "one sight: the point of its line of position nearest the DR, no fix",
                     "Circle, Blue", "Line of position"});
  }
  const std::string drName = markName("DR", at);
  out += waypoint({r.drAtFixTime, at, drName, "dead reckoning at the time of the fix",
                   "Circle, Green", "Dead reckoning"});
  const auto& track0 = run.request.track;
  if (at && std::fabs(track0.drTimeSec - *at) >= 1) {
    // In the same minute as the fix (or a day apart), "DL": the DR as logged.
    std::string logged = markName("DR", track0.drTimeSec);
    if (logged.substr(0, 6) == drName.substr(0, 6)) logged = markName("DL", track0.drTimeSec);
    out += waypoint({track0.dr, track0.drTimeSec, logged,
                     "dead reckoning as logged, course " + bearingText(track0.courseDeg) +
                         " deg, speed " + fixed(track0.speedKn, 1) + " kn",
                     "Circle, Green", "Dead reckoning"});
  }
  const ship::GeoPoint centre = tabrelix::fix::hasPosition(r.outcome) ? r.position : r.drAtFixTime;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;  // not part of the fix, and far from it
    const tabrelix::fix::LineOfPosition lop = run.line(i);
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    const tabrelix::fix::LopSegment seg = tabrelix::fix::lopSegment(lop, centre, lineHalfLengthNm);
    const std::string name =
        s.figures.name +
        (at ? " " + almanac::formatUtcText(s.logged.timeSec).substr(11, 8) : std::string()) +
        " Zn " + bearingText(lop.znDeg) + " " + fixed(std::fabs(lop.interceptNm), 1) +
        (lop.interceptNm >= 0 ? "T" : "A");
    const std::string desc =
        (at ? "line of position at " + when : std::string("line of position, no time logged")) +
        (lop.circle ? " (its circle of position)" : "") + ", Zn " + fixed(lop.znDeg, 1) +
        ", intercept " + fixed(lop.interceptNm, 1) + " NM, log line " +
        std::to_string(s.logged.line);
    out += track(name, desc, "Line of position", {seg.from, seg.to});
  }
  if (r.outcome == FixOutcome::fix)
    out += track(at ? "Fix " + when + " 95 % ellipse" : std::string("Fix 95 % ellipse"),
                 "the fix lies inside it with 95 % confidence", "Error ellipse",
                 ellipseOutline(r.position, r.ellipse));
  out += "</gpx>\n";
  return out;
}

}  // namespace tabrelix::cli::fix
