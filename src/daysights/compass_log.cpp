/*
 * Reads a compass log in one pass, collecting faults instead of stopping at the first bad cell.
 * Text in a wide encoding or with binary bytes is turned away before any row is read. Rows before
 * the header are settings and rows after it are observations, so the header must come first for
 * the columns to have names. What the whole log lacks can only be judged after the last row, and a
 * row with a fault of its own is left out of the observations.
 */
#include "daysights/compass_log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "almanac/bodies.h"
#include "cells/log_cells.h"
#include "cells/log_values.h"

namespace tabrelix::daysights {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative value, which a plain
// char can hold for bytes past 0x7F.
std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::array<std::string_view, 6> knownColumns = {
    "body", "time_utc", "compass_deg", "head_deg", "variation_deg", "note"};
// A column missing from this list may be left out of the header without a fault: variation_deg and
// note.
constexpr std::array<std::string_view, 4> neededColumns = {"body", "time_utc", "compass_deg",
                                                           "head_deg"};

// What a compass log is, for the fault of a file that is none.
constexpr std::string_view notACompassLog =
    "expected a text file of settings, a header row starting with body "
    "(body,time_utc,compass_deg,head_deg) and a row for each bearing";

// Rows with text before the header: a compass log has six settings at most.
constexpr int mostRowsBeforeHeader = 30;

// A bearing or a heading: an angle from 0 to 360.
Result<double> readBearing(std::string_view text) {
  const Result<double> angle = cells::readAngle(text);
  if (!angle) return angle;
  // Written as a negated range so that a NaN, for which every comparison is false, is refused too.
  if (!(*angle >= 0 && *angle <= 360))
    return Failure{cells::quotedCell(text) + " is out of range, expected a bearing from 0 to 360"};
  // 360 and 0 are the same direction; folding them leaves one value for north, in [0, 360).
  return *angle == 360 ? 0.0 : *angle;
}

// The state of one reading. The flags tell a setting that was read from a default of zero, which
// is itself a valid latitude or longitude, and an empty header means that rows are still settings.
struct Reader {
  CompassLog log;
  fix::FaultList faults;
  std::optional<double> variationDeg;
  bool drTimeGiven = false, latGiven = false, lonGiven = false;
  std::vector<std::string> header;  // empty until the header row
  int headerLine = 1;

  void fault(int line, std::string column, std::string message) {
    // A cell with no name of its own (a setting's empty first cell, an
    // unnamed column) is named by its row.
    if (column.empty()) column = "row";
    faults.add({line, std::move(column), std::move(message)});
  }

  // A reading of `cell` into `into`, or its fault.
  template <typename T>
  bool take(const Result<T>& r, int line, const std::string& column, T& into) {
    // On a fault the target keeps its earlier value, so reading can go on and find further faults.
    if (!r) {
      fault(line, column, r.reason());
      return false;
    }
    into = *r;
    return true;
  }

  void setting(int line, const std::vector<std::string>& cells) {
    const std::string name = lowerCase(cells[0]);
    const std::string value = cells.size() > 1 ? cells[1] : std::string();
    // Extra cells are a fault, but the first value is still read, so a fault in it is reported in
    // the same pass.
    if (cells.size() > 2) fault(line, name, "expected one value after the setting's name");
    ship::Track& t = log.track;
    if (name == "dr_lat") {
      latGiven = take(cells::readLatitude(value), line, name, t.dr.latDeg);
    } else if (name == "dr_lon") {
      lonGiven = take(cells::readLongitude(value), line, name, t.dr.lonDeg);
    } else if (name == "dr_time") {
      drTimeGiven = take(cells::readUtcTime(value), line, name, t.drTimeSec);
    } else if (name == "course_deg") {
      take(readBearing(value), line, name, t.courseDeg);
    } else if (name == "speed_kn") {
      const auto speed = cells::readNumber(value);
      // Only a number that was read can be out of range; a failed reading goes to take, which
      // reports its reason.
      if (speed && !(*speed >= 0 && *speed <= 60))
        fault(line, name, cells::quotedCell(value) + " is out of range, expected 0 to 60 knots");
      else
        take(speed, line, name, t.speedKn);
    } else if (name == "variation_deg") {
      double v = 0;
      // Through a local, so that a value that cannot be read leaves the variation unknown or as it
      // was, and not zero.
      if (take(readVariation(value), line, name, v)) variationDeg = v;
    } else {
      fault(line, "setting",
            cells::quotedCell(cells[0]) +
                " is not a setting of a compass log, expected dr_lat, dr_lon, dr_time, "
                "course_deg, speed_kn, variation_deg or the header row (body,time_utc,"
                "compass_deg,head_deg)");
    }
  }

  void readHeader(int line, const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) {
      // "notes" is the same column as "note", as in the sight log.
      const std::string written = lowerCase(cell);
      const std::string name = written == "notes" ? "note" : written;
      if (std::find(knownColumns.begin(), knownColumns.end(), name) == knownColumns.end())
        fault(line, "header",
              cells::quotedCell(cell) +
                  " is not a column of a compass log, expected body, time_utc, compass_deg, "
                  "head_deg, variation_deg or note");
      else if (std::find(header.begin(), header.end(), name) != header.end())
        fault(line, "header", "column " + name + " is given twice");
      // Names that are unknown or repeated are stored as well, because a row's cells are matched
      // to the header by position and a gap would shift every later column.
      header.push_back(name);
    }
    for (std::string_view needed : neededColumns)
      if (std::find(header.begin(), header.end(), needed) == header.end())
        fault(line, "header", "the column " + std::string(needed) + " is missing");
  }

  void row(int line, const std::vector<std::string>& cells, std::size_t count) {
    if (count > header.size()) {
      fault(line, "row", "the row has more cells than the header");
      return;
    }
    CompassObservation o;
    o.line = line;
    // The setting's variation is the default. A filled variation_deg cell replaces it below, while
    // an empty cell leaves it in force.
    o.variationDeg = variationDeg;
    // Both counts are summed because the list of kept faults is limited: once it is full, a new
    // fault no longer lengthens it, and a bad row would pass for a good one.
    const std::size_t faultsBefore = faults.kept.size() + faults.notKept;
    for (std::size_t i = 0; i < header.size(); ++i) {
      // A row may be shorter than the header. Its absent cells read as empty, which is no fault
      // for a note or a variation but is one for the body.
      const std::string cell = i < cells.size() ? cells[i] : std::string();
      const std::string& column = header[i];
      if (column == "body") {
        if (cell.empty())
          fault(line, column, "empty, expected the body whose bearing was taken");
        else if (!almanac::findBody(cell) || *almanac::findBody(cell) == almanac::aries)
          fault(line, column, almanac::unknownBodyText(cell, faults.keeps(line)));
        o.body = cell;
      } else if (column == "time_utc") {
        take(cells::readUtcTime(cell), line, column, o.timeSec);
      } else if (column == "compass_deg") {
        take(readBearing(cell), line, column, o.compassBearingDeg);
      } else if (column == "head_deg") {
        take(readBearing(cell), line, column, o.headingDeg);
      } else if (column == "variation_deg" && !cell.empty()) {
        double v = 0;
        if (take(readVariation(cell), line, column, v)) o.variationDeg = v;
      } else if (column == "note") {
        o.note = cell;
      }
    }
    if (faults.kept.size() + faults.notKept == faultsBefore) log.observations.push_back(o);
  }
};

}  // namespace

// A letter at either end sends the text to the longitude reader, whose east-positive sign is the
// one a variation needs: "14.5 W" gives -14.5. Without a letter the sign is taken as written. The
// fault quotes the text as given, before trimming.
Result<double> readVariation(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  const auto isName = [](char c) { return c == 'E' || c == 'e' || c == 'W' || c == 'w'; };
  const bool named = !t.empty() && (isName(t.front()) || isName(t.back()));
  const Result<double> value = named ? cells::readLongitude(t) : cells::readAngle(t);
  if (!value) return value;
  if (!(std::fabs(*value) <= 180))
    return Failure{cells::quotedCell(text) +
                   " is out of range, expected a variation such as "
                   "14.5 W, 3 E or -14.5 (E positive)"};
  return *value;
}

CompassLog readCompassLog(std::string_view text) {
  Reader r;
  // Tested before the binary bytes, so that text in such an encoding is named for what it is and
  // not reported as binary.
  if (auto wide = cells::wideEncodingFault(text)) {
    r.fault(1, "log", std::move(*wide));
    r.log.faults = r.faults.kept;
    return r.log;
  }
  if (cells::holdsBinaryBytes(cells::withoutByteOrderMark(text))) {
    r.fault(1, "log",
            "this is not a compass log: it holds binary bytes, " + std::string(notACompassLog));
    r.log.faults = r.faults.kept;
    return r.log;
  }
  // Each row read as the sight log reads it, a quoted note over several
  // lines included, and known by the line it starts on.
  cells::LogRecords records(cells::withoutByteOrderMark(text));
  int line = 0, rowsBeforeHeader = 0;
  while (const std::optional<cells::SplitLine> split = records.next()) {
    line = records.line();
    if (split->unterminatedQuote) {
      r.fault(line, "row", std::string(cells::unclosedQuoteFault));
      continue;
    }
    // A record without cells is passed over before its first cell is looked at, and does not count
    // towards the rows allowed before the header.
    if (split->cells.empty()) continue;
    if (r.header.empty()) {
      // Only a first cell of body, in any case, ends the settings; from then on each row is read
      // as an observation, even one that starts with a setting's name.
      if (lowerCase(split->cells[0]) == "body") {
        r.headerLine = line;
        r.readHeader(line, split->cells);
      } else if (++rowsBeforeHeader > mostRowsBeforeHeader) {
        // Text of some other kind: said once, in place of a fault a row.
        r.faults = {};
        r.fault(line, "log",
                "this is not a compass log: no header row in its first " +
                    std::to_string(mostRowsBeforeHeader) + " rows, " + std::string(notACompassLog));
        r.log.faults = r.faults.kept;
        return r.log;
      } else {
        r.setting(line, split->cells);
      }
    } else {
      r.row(line, split->cells, split->count);
    }
  }
  if (r.header.empty())
    r.fault(std::max(line, 1), "log", "no header row (body,time_utc,compass_deg,head_deg)");
  if (!r.latGiven)
    r.fault(r.headerLine, "dr_lat", "the setting is missing, expected the DR's latitude");
  if (!r.lonGiven)
    r.fault(r.headerLine, "dr_lon", "the setting is missing, expected the DR's longitude");
  // Said only when nothing else is wrong, since the observations may be absent just because their
  // rows had faults.
  if (r.faults.empty() && r.log.observations.empty())
    r.fault(std::max(line, 1), "log", "no observation, expected a row after the header");
  // The DR then holds at the first observation in the order of the file, which need not be the
  // earliest.
  if (!r.drTimeGiven && !r.log.observations.empty())
    r.log.track.drTimeSec = r.log.observations.front().timeSec;
  r.log.faults = r.faults.kept;
  r.log.faultsNotKept = r.faults.notKept;
  return r.log;
}

}  // namespace tabrelix::daysights
