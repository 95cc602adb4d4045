#include "cli/fix/gpx_output.h"

#include <cstdio>

#include "cli/fix/fix_text.h"
#include "cli/printable_text.h"
#include "fix/log_values.h"
#include "fix/lop_geometry.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::fix::GeoPoint;

// `text` with XML's five special characters escaped, and as valid UTF-8
// without the control characters XML refuses (a file name's bytes from
// outside as \xNN, as the messages show them).
std::string xmlEscaped(const std::string& given) {
  std::string out;
  for (char c : printableText(given)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// lat="..." lon="..." to 1e-7 degree (about 1 cm).
std::string coordinates(const GeoPoint& p) {
  char text[96];
  std::snprintf(text, sizeof text, "lat=\"%.7f\" lon=\"%.7f\"", p.latDeg, p.lonDeg);
  return text;
}

// 2026-06-21T19:40:00Z.
std::string isoTime(almanac::UtcSeconds sec) {
  return almanac::formatUtc(almanac::utcDateTimeAt(sec));
}

std::string waypoint(const GeoPoint& p, almanac::UtcSeconds sec, const std::string& name,
                     const std::string& desc) {
  return "  <wpt " + coordinates(p) + ">\n    <time>" + isoTime(sec) + "</time>\n    <name>" +
         xmlEscaped(name) + "</name>\n    <desc>" + xmlEscaped(desc) + "</desc>\n  </wpt>\n";
}

}  // namespace

std::string fixGpx(const FixRun& run) {
  const auto& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tabrelix fix\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <metadata>\n    <name>" +
      xmlEscaped("Sights of " + run.logName) + "</name>\n    <time>" + isoTime(at) +
      "</time>\n  </metadata>\n";
  if (r.outcome == FixOutcome::fix) {
    out += waypoint(r.position, at, "Fix",
                    "95 % ellipse " + fixed(r.ellipse.semiMajorNm, 1) + " by " +
                        fixed(r.ellipse.semiMinorNm, 1) + " NM, major axis " +
                        fixed(r.ellipse.majorAxisDeg, 0) + " deg");
  } else if (r.outcome == FixOutcome::lineOnly) {
    out += waypoint(r.position, at, "LOP nearest DR", "one sight: a line of position, no fix");
  }
  out += waypoint(r.drAtFixTime, at, "DR", "dead reckoning at the time of the fix");
  const GeoPoint centre = tabrelix::fix::hasPosition(r.outcome) ? r.position : r.drAtFixTime;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;  // not part of the fix, and far from it
    const tabrelix::fix::PreparedSight& s = run.sights.used[i];
    const tabrelix::fix::LopSegment seg = tabrelix::fix::lopSegment(r.lines[i], centre, 10.0);
    const std::string name =
        "LOP " + s.figures.name + " " + almanac::formatUtcText(s.logged.timeSec).substr(11, 5);
    out += "  <rte>\n    <name>" + xmlEscaped(name) + "</name>\n    <desc>" +
           xmlEscaped("Zn " + fixed(r.lines[i].znDeg, 1) + ", intercept " +
                      fixed(r.lines[i].interceptNm, 1) + " NM, line " +
                      std::to_string(s.logged.line)) +
           "</desc>\n    <rtept " + coordinates(seg.from) + "/>\n    <rtept " +
           coordinates(seg.to) + "/>\n  </rte>\n";
  }
  out += "</gpx>\n";
  return out;
}

}  // namespace tabrelix::cli::fix
