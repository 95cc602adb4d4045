#include "fix/sight_log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "almanac/time.h"
#include "cells/log_cells.h"
#include "cells/log_values.h"
#include "core/parallel.h"
#include "fix/sight_log_fields.h"

namespace tabrelix::fix {

namespace {

using namespace log_fields;

// A zone time's UTC: ZT + ZD = UT.
double utcOfZoneTime(double zoneTimeSec, double zoneHours) {
  return zoneTimeSec + zoneHours * 3600.0;
}

// True when every cell is empty.
bool blankRow(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

// The line of the header when it is written with semicolons between its
// cells ("body;time_utc;hs"), as a spreadsheet saves CSV where numbers take
// a decimal comma; 0 when the first header is written with commas or none.
int semicolonHeaderLine(std::string_view text) {
  int line = 0;
  while (!text.empty()) {
    ++line;
    std::string_view row = cells::takeLine(text);
    while (!row.empty() && (row.front() == ' ' || row.front() == '\t' || row.front() == '"'))
      row.remove_prefix(1);
    const std::string head = lowerCase(row.substr(0, 5));
    if (head == "body;") return line;
    if (head == "body," || head == "body") return 0;
  }
  return 0;
}

// A later change of course or speed, either part possibly left as it was.
struct Change {
  int line = 0;
  std::string_view column = "time_utc";  // where a fault of its time is filed
  double startSec = 0;
  std::optional<double> courseDeg, speedKn;
};

// The values of one row, by Field; empty where the row has none.
using FieldValues = std::array<std::optional<double>, fieldCount>;

// The reader's state while it goes through the lines.
class LogReader {
 public:
  explicit LogReader(const SightSink* sink = nullptr) : sink_(sink) {}
  SightLog read(std::string_view text);

 private:
  // Hands the sights read so far on to the sink, if there is one, once there
  // are `least` of them.
  void handOnSights(std::size_t least);
  // Reads the lines into log_ and faults_.
  void readLines(std::string_view text);
  // The rows after the header, from `text` whose first row is on line
  // `firstLine`; the line of the last one.
  int readRows(std::string_view text, int firstLine);
  // The same, a large log's rows shared among the cores when no quote is
  // among them (so that every line is a row of its own): each share read by
  // a reader of its own, then joined in line order, a round of shares at a
  // time (readRoundOnCores).
  int readRowsOnCores(std::string_view text, int firstLine);
  // One round of shares, from `firstLine`, which it moves on past the round.
  int readRoundOnCores(std::string_view text, int& firstLine);
  // Takes in what `share` read of the rows after this reader's, as if this
  // reader had read them.
  void join(LogReader& share);
  void fault(int line, std::string_view column, std::string message) {
    faults_.add({line, cells::shortCell(column), std::move(message)});
    log_.faultFound = true;
  }
  // Notes the body of a sight row with faults, for its name to be checked
  // too, while the row's faults are among those kept.
  void noteBodyOfFaultyRow(int line, const std::string& body) {
    if (!body.empty() && faults_.keeps(line)) log_.bodiesOfFaultyRows.push_back({line, body});
  }
  // Whether the rows before the header show that the text is no sight log.
  bool notASightLog(int line);
  // The changes dated before the DR's time, as faults at their lines.
  void faultChangesBefore(double drTimeSec);
  // A setting row of `cellCount` cells (trailing empty ones aside).
  void readSetting(int line, const std::vector<std::string>& cells, std::size_t cellCount);
  void readHeader(int line, const cells::SplitLine& header);
  // A sight row: its cells read one by one, then the sight completed from
  // the settings, or its faults noted.
  void readSight(int line, const cells::SplitLine& row);
  // Whether a row of `cellCount` cells (trailing empty ones aside) has no
  // more of them than the header; a fault when it has.
  bool rowFitsHeader(int line, std::size_t cellCount);
  // One cell of a sight row into `s` or `given`; false after noting its fault.
  bool readSightCell(int line, const FieldName& f, std::string_view cell, LoggedSight& s,
                     FieldValues& given);
  // The sight with the values its row left out taken from the settings.
  void completeSight(LoggedSight s, const FieldValues& given);
  // The time and the altitude of a row with other faults, when it has
  // neither, so that they are told with the others.
  void faultEmptyCells(int line, const std::vector<std::string>& cells);
  // The row's Hs or Ho, exactly one of them; false after noting the fault.
  bool readAltitude(LoggedSight& s, const FieldValues& given);
  // The row's time turned into UTC from the column it was written in, the
  // zone and the watch error; false after noting the fault (or when the
  // zone setting's own fault stands for it).
  bool readTimeOfSight(LoggedSight& s, const FieldValues& given);
  // The row's hand figures and its AP; false after noting the fault.
  bool readHandFigures(LoggedSight& s, const FieldValues& given);
  // The setting's value or the row's own.
  std::optional<double> valueOf(Field f, const FieldValues& given) const {
    const auto slot = static_cast<std::size_t>(f);
    return given[slot] ? given[slot] : settings_[slot];
  }
  // True when the zone setting is given but could not be read: its fault is
  // told once, not again at every zone time that needs it.
  bool zoneSettingFaulted() const {
    const auto slot = static_cast<std::size_t>(Field::zone);
    return settingLine_[slot] != 0 && !settings_[slot];
  }
  // True when the log has no DR setting at all: a log of corrections alone.
  bool correctionsAlone() const {
    return settingLine_[static_cast<std::size_t>(Field::drLat)] == 0 &&
           settingLine_[static_cast<std::size_t>(Field::drLon)] == 0;
  }
  // A row with no body and no hs but a course or speed: a change of either at
  // its time. True when the row was one (read, or its faults noted).
  bool readChange(int line, const std::vector<std::string>& cells);
  // The cell of `field` in a row, empty when the row has none.
  std::string_view cellOf(const std::vector<std::string>& cells, Field field) const;
  void finish(int lastLine);
  // fix_time, or fix_zt turned into UTC by the zone setting.
  void readFixTime();
  // dr_time, or dr_zt turned into UTC by the zone setting.
  std::optional<double> readDrTime();

  SightLog log_;
  FaultList faults_;
  int rowsBeforeHeader_ = 0;  // rows with text before the header
  bool headerSeen_ = false;
  bool headerUsable_ = true;  // the header names a time_utc and an hs column
  int headerLine_ = 0;
  std::vector<const FieldName*> columns_;                     // by position
  std::array<std::optional<double>, fieldCount> settings_{};  // by Field
  std::array<int, fieldCount> settingLine_{};
  std::vector<Change> changes_;
  const SightSink* sink_ = nullptr;  // takes the sights as they are read; none: log_ keeps them
  std::size_t sightCount_ = 0;       // the sights read, handed on or kept
  bool tooManySights_ = false;       // one beyond kMostSights was met (and said)
  // Whether a sight at `line` may be kept: not beyond kMostSights (the first
  // beyond is a fault).
  bool keepsAnother(int line);
  std::optional<double> earliest_, latest_;  // the times of the sights with one
};

// The sights a sink is handed at once, at the least, from a log read line by line.
constexpr std::size_t sightsPerBatch = 4096;

// The fault of the first sight beyond the most a log may hold.
std::string tooManySightsText() {
  const std::string most = countText(kMostSights);
  return "more than " + most + " sights, expected at most " + most +
         " in one log (a voyage's sights in several logs)";
}

bool LogReader::keepsAnother(int line) {
  if (sightCount_ < kMostSights) return true;
  if (!tooManySights_) fault(line, "log", tooManySightsText());
  tooManySights_ = true;
  return false;
}

void LogReader::handOnSights(std::size_t least) {
  if (!sink_ || log_.sights.empty() || log_.sights.size() < least) return;
  (*sink_)(log_.sights, log_);
  log_.sights.clear();
}

void LogReader::readSetting(int line, const std::vector<std::string>& cells,
                            std::size_t cellCount) {
  const std::string& name = cells[0];
  const FieldName* f = findField(name);
  if (f == nullptr || !f->setting) {
    fault(line, name.empty() ? "row" : name,
          "unknown setting, expected a setting (dr_lat, dr_lon, dr_time, course_deg, speed_kn, "
          "eye_m or eye_ft, ie_min, temp_c or temp_f, pressure_hpa, pressure_mb or pressure_inhg, "
          "dr_zt, zone, watch_error, watch_keeps, fix_time or fix_zt, single_pass, horizon) "
          "or the header row starting with body");
    return;
  }
  if (cellCount != 2) {
    fault(line, name,
          "a setting row has " + std::to_string(cellCount) +
              " cells, expected two: the name and its value");
    return;
  }
  const auto slot = static_cast<std::size_t>(f->field);
  if (settingLine_[slot] != 0) {
    fault(line, name,
          "given again (first on line " + std::to_string(settingLine_[slot]) +
              "), expected each setting once");
    return;
  }
  settingLine_[slot] = line;
  const Result<double> r = readFieldValue(*f, cells[1]);
  if (!r) {
    fault(line, name, r.reason());
    return;
  }
  settings_[slot] = *r;
}

constexpr std::string_view columnNames =
    "body, time_utc, time_zt or time_watch, hs or ho, limb, note, eye_m or eye_ft, ie_min, temp_c "
    "or temp_f, pressure_hpa, pressure_mb or pressure_inhg, course_deg, speed_kn, zone, "
    "watch_error, gha, dec, sha, gha_aries, hp, sd, ap_lat, ap_lon, kind";

void LogReader::readHeader(int line, const cells::SplitLine& header) {
  headerSeen_ = true;
  headerLine_ = line;
  log_.hasDr = !correctionsAlone();  // the settings are all read: a sink is told at once
  const std::vector<std::string>& cells = header.cells;
  if (header.count > cells.size())
    fault(line, "header",
          std::to_string(header.count) + " columns, expected at most " +
              std::to_string(cells::mostCellsKept) + " (" + std::string(columnNames) + ")");
  std::array<int, fieldCount> seen{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const FieldName* f = findField(cells[i]);
    columns_.push_back(f != nullptr && f->column ? f : nullptr);
    if (cells[i].empty()) {
      fault(
          line, "header",
          "column " + std::to_string(i + 1) + " has no name, expected " + std::string(columnNames));
      continue;
    }
    if (f == nullptr || !f->column) {
      fault(line, cells[i], "unknown column, expected " + std::string(columnNames));
      continue;
    }
    const auto slot = static_cast<std::size_t>(f->field);
    if (seen[slot]++ != 0) {
      fault(line, cells[i], "a second column for the same value, expected each value once");
      columns_.back() = nullptr;
    }
  }
  const auto has = [&](Field f) { return seen[static_cast<std::size_t>(f)] != 0; };
  // A line from a printed almanac's GHA and Dec needs no time, nor does a
  // log of corrections alone; every other sight does.
  const bool timeNeeded = !correctionsAlone() && !(has(Field::gha) && has(Field::dec)) &&
                          !(has(Field::sha) && has(Field::dec));
  if (timeNeeded && !has(Field::time) && !has(Field::timeZone) && !has(Field::timeWatch)) {
    headerUsable_ = false;
    fault(line, "time_utc",
          "missing column, expected a header with body, a time (time_utc, time_zt or "
          "time_watch) and hs or ho");
  }
  if (!has(Field::hs) && !has(Field::ho)) {
    headerUsable_ = false;
    fault(line, "hs", "missing column, expected a header with body, time_utc and hs (or ho)");
  }
}

std::string_view LogReader::cellOf(const std::vector<std::string>& cells, Field field) const {
  for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i)
    if (columns_[i] != nullptr && columns_[i]->field == field) return cells[i];
  return {};
}

bool LogReader::readChange(int line, const std::vector<std::string>& cells) {
  if (!cellOf(cells, Field::body).empty() || !cellOf(cells, Field::hs).empty() ||
      !cellOf(cells, Field::ho).empty())
    return false;
  if (cellOf(cells, Field::course).empty() && cellOf(cells, Field::speed).empty()) return false;
  Change change;
  change.line = line;
  bool ok = true;
  // Its time as any sight's: UTC, zone time or a watch's, with the row's own
  // zone or watch error if it has them.
  const auto timing = [](Field f) {
    return f == Field::time || f == Field::timeZone || f == Field::timeWatch || f == Field::zone ||
           f == Field::watchError;
  };
  FieldValues given{};
  for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i) {
    const FieldName* f = columns_[i];
    if (f == nullptr || cells[i].empty()) continue;
    if (!timing(f->field) && f->field != Field::course && f->field != Field::speed) continue;
    const Result<double> r = readFieldValue(*f, cells[i]);
    if (!r) {
      fault(line, f->name, r.reason());
      ok = false;
    } else if (timing(f->field)) {
      given[static_cast<std::size_t>(f->field)] = *r;
    } else if (f->field == Field::course) {
      change.courseDeg = *r;
    } else {
      change.speedKn = *r;
    }
  }
  if (cellOf(cells, Field::time).empty() && cellOf(cells, Field::timeZone).empty() &&
      cellOf(cells, Field::timeWatch).empty()) {
    fault(line, "time_utc",
          "empty, expected the time of the change of course or speed (UTC, or zone time or "
          "watch time in their columns)");
    ok = false;
  } else if (ok) {
    LoggedSight timeOnly;
    timeOnly.line = line;
    ok = readTimeOfSight(timeOnly, given);
    change.startSec = timeOnly.timeSec;
    if (timeOnly.time.kind == TimeKind::zone) change.column = "time_zt";
    if (timeOnly.time.kind == TimeKind::watch) change.column = "time_watch";
  }
  if (ok) changes_.push_back(change);
  return true;
}

bool LogReader::rowFitsHeader(int line, std::size_t cellCount) {
  if (cellCount <= columns_.size()) return true;
  fault(line, "row",
        std::to_string(cellCount) + " cells, expected at most " + std::to_string(columns_.size()) +
            " as in the header on line " + std::to_string(headerLine_));
  return false;
}

bool LogReader::readSightCell(int line, const FieldName& f, std::string_view cell, LoggedSight& s,
                              FieldValues& given) {
  switch (f.field) {
    case Field::note:
      return true;
    case Field::body:
      s.body = std::string(cell);
      // A name is compared without its blanks, so "Arc<line break>turus"
      // would be taken for Arcturus: a cell quoted over two lines is more
      // likely two cells run together, or a note in the wrong column.
      if (cell.find_first_of("\r\n") != std::string_view::npos) {
        fault(line, f.name,
              cells::quotedCell(cell) +
                  " runs over a line break, expected a body's name on one line");
        return false;
      }
      if (!cell.empty()) return true;
      fault(line, f.name, "empty, expected the body observed, such as Sun, Moon, Venus or Vega");
      return false;
    case Field::kind:
      if (const auto kind = readSightKind(cell)) {
        s.kind = *kind;
        return true;
      }
      fault(line, f.name,
            cells::quotedCell(cell) + " is not a kind of sight, expected line, meridian or lower");
      return false;
    case Field::limb:
      if (const auto limb = readLimb(cell)) {
        s.sextant.limb = *limb;
        s.limbWritten = !cell.empty();
        return true;
      }
      fault(line, f.name,
            cells::quotedCell(cell) + " is not a limb, expected lower, upper or centre");
      return false;
    default:
      break;
  }
  if (cell.empty()) return true;
  const auto horizon = settings_[static_cast<std::size_t>(Field::horizon)];
  const Result<double> r = readFieldValue(f, cell, horizon && *horizon < 0);
  if (!r) {
    fault(line, f.name, r.reason());
    return false;
  }
  given[static_cast<std::size_t>(f.field)] = *r;
  return true;
}

bool LogReader::readAltitude(LoggedSight& s, const FieldValues& given) {
  const auto hs = given[static_cast<std::size_t>(Field::hs)];
  const auto ho = given[static_cast<std::size_t>(Field::ho)];
  if (hs && ho) {
    fault(s.line, "ho", "both hs and ho are given, expected one of them");
    return false;
  }
  if (!hs && !ho) {
    fault(s.line, "hs", "empty, expected the sextant altitude (or Ho, in an ho column)");
    return false;
  }
  s.hsDeg = hs.value_or(0.0);
  s.hoDeg = ho;
  return true;
}

bool LogReader::readTimeOfSight(LoggedSight& s, const FieldValues& given) {
  const auto utc = given[static_cast<std::size_t>(Field::time)];
  const auto zt = given[static_cast<std::size_t>(Field::timeZone)];
  const auto watch = given[static_cast<std::size_t>(Field::timeWatch)];
  if ((utc ? 1 : 0) + (zt ? 1 : 0) + (watch ? 1 : 0) > 1) {
    fault(s.line, zt ? "time_zt" : "time_watch",
          "more than one time is given, expected one of time_utc, time_zt and time_watch");
    return false;
  }
  const bool handPlace = s.hand().ghaDeg && s.hand().decDeg;
  if (!utc && !zt && !watch) {
    if (handPlace || correctionsAlone()) {
      s.time.kind = TimeKind::none;
      return true;
    }
    fault(s.line, "time_utc",
          "empty, expected the time of the sight (UTC, or zone time or watch time in their "
          "columns); only a line from gha and dec written by hand may go without one");
    return false;
  }
  const auto zone = valueOf(Field::zone, given);
  if (utc) {
    s.time = {*utc, 0, 0, TimeKind::utc, false};
    s.timeSec = *utc;
    return true;
  }
  if (zt) {
    if (!zone) {
      if (zoneSettingFaulted()) return false;
      fault(s.line, "time_zt",
            "a zone time with no zone description, expected a setting such as zone,+5 "
            "(ZT + ZD = UT) or a zone cell");
      return false;
    }
    s.time = {*zt, *zone, 0, TimeKind::zone, false};
    s.timeSec = utcOfZoneTime(*zt, *zone);
    return true;
  }
  const auto error = valueOf(Field::watchError, given);
  if (!error) {
    fault(s.line, "time_watch",
          "a watch time with no watch error, expected a setting such as watch_error,4m04s fast "
          "(or 0) or a watch_error cell");
    return false;
  }
  const bool onZone = settings_[static_cast<std::size_t>(Field::watchKeeps)].value_or(0.0) == 1.0;
  if (onZone && !zone) {
    if (zoneSettingFaulted()) return false;
    fault(s.line, "time_watch",
          "the watch keeps zone time and no zone description is given, expected a setting "
          "such as zone,+5 (ZT + ZD = UT) or a zone cell");
    return false;
  }
  s.time = {*watch, onZone ? *zone : 0.0, *error, TimeKind::watch, onZone};
  s.timeSec = *watch - *error + (onZone ? *zone * 3600.0 : 0.0);
  return true;
}

bool LogReader::readHandFigures(LoggedSight& s, const FieldValues& given) {
  const auto at = [&](Field f) { return given[static_cast<std::size_t>(f)]; };
  constexpr Field noted[] = {Field::gha, Field::dec,      Field::hp,    Field::sd,
                             Field::sha, Field::ghaAries, Field::apLat, Field::apLon};
  if (std::none_of(std::begin(noted), std::end(noted), [&](Field f) { return at(f).has_value(); }))
    return true;
  SightNotes& notes = s.notes.edit();
  HandFigures& h = notes.hand;
  h.decDeg = at(Field::dec);
  h.hpDeg = at(Field::hp);
  h.sdDeg = at(Field::sd);
  h.shaDeg = at(Field::sha);
  h.ghaAriesDeg = at(Field::ghaAries);
  bool ok = true;
  if (at(Field::gha) && (h.shaDeg || h.ghaAriesDeg)) {
    fault(s.line, "sha",
          "both a gha and an sha are given, expected the star's GHA or its SHA "
          "with GHA Aries");
    ok = false;
  } else if ((h.shaDeg != std::nullopt) != (h.ghaAriesDeg != std::nullopt)) {
    fault(s.line, h.shaDeg ? "gha_aries" : "sha",
          "empty, expected a star's SHA and GHA Aries together (their sum is its GHA)");
    ok = false;
  } else if (h.shaDeg) {
    h.ghaDeg = std::fmod(*h.shaDeg + *h.ghaAriesDeg, 360.0);
  } else {
    h.ghaDeg = at(Field::gha);
  }
  notes.apLatDeg = at(Field::apLat);
  notes.apLonDeg = at(Field::apLon);
  if ((notes.apLatDeg != std::nullopt) != (notes.apLonDeg != std::nullopt)) {
    fault(s.line, notes.apLatDeg ? "ap_lon" : "ap_lat",
          "empty, expected the AP's latitude and longitude together");
    ok = false;
  }
  return ok;
}

void LogReader::completeSight(LoggedSight s, const FieldValues& given) {
  const auto value = [&](Field f) { return valueOf(f, given); };
  // Every fault of the row, in the order of the usual columns: time, then altitude.
  bool ok = readHandFigures(s, given);
  ok = readTimeOfSight(s, given) && ok;
  ok = readAltitude(s, given) && ok;
  if (!ok) {
    noteBodyOfFaultyRow(s.line, s.body);
    return;
  }
  const auto horizonCode = settings_[static_cast<std::size_t>(Field::horizon)];
  if (horizonCode && *horizonCode < 0) {
    // An artificial horizon has no dip: a height of eye is a mistake.
    s.sextant.horizon = ship::Horizon::artificial;
    s.sextant.heightOfEyeM = 0;
    if (given[static_cast<std::size_t>(Field::eye)]) {
      fault(s.line, "eye_m",
            "a height of eye with an artificial horizon, expected none: no dip is taken");
      noteBodyOfFaultyRow(s.line, s.body);
      return;
    }
  } else if (const auto eye = value(Field::eye)) {
    s.sextant.heightOfEyeM = *eye;
    if (horizonCode && *horizonCode > 0) {
      s.sextant.horizon = ship::Horizon::shortHorizon;
      s.sextant.shortHorizonNm = *horizonCode;
    }
  } else {
    // A height of eye set but unreadable is the setting's fault, said once
    // at its line, not again on every sight.
    if (settingLine_[static_cast<std::size_t>(Field::eye)] == 0)
      fault(s.line, "eye_m", "no height of eye, expected an eye_m or eye_ft setting or cell");
    noteBodyOfFaultyRow(s.line, s.body);
    return;
  }
  s.sextant.indexErrorMin = value(Field::indexError).value_or(0.0);
  s.sextant.temperatureC = value(Field::temperature).value_or(ship::standardTemperatureC);
  s.sextant.pressureHpa = value(Field::pressure).value_or(ship::standardPressureHpa);
  if (const auto bearing = given[static_cast<std::size_t>(Field::bearing)])
    s.notes.edit().bearingDeg = bearing;
  const auto course = given[static_cast<std::size_t>(Field::course)];
  const auto speed = given[static_cast<std::size_t>(Field::speed)];
  if (course || speed)
    changes_.push_back({s.line, course ? "course_deg" : "speed_kn", s.timeSec, course, speed});
  if (!keepsAnother(s.line)) return;
  ++sightCount_;
  if (s.time.kind != TimeKind::none) {
    earliest_ = std::min(earliest_.value_or(s.timeSec), s.timeSec);
    latest_ = std::max(latest_.value_or(s.timeSec), s.timeSec);
  }
  log_.sights.push_back(std::move(s));
}

void LogReader::faultEmptyCells(int line, const std::vector<std::string>& cells) {
  const auto empty = [&](Field f) { return cellOf(cells, f).empty(); };
  if (empty(Field::time) && empty(Field::timeZone) && empty(Field::timeWatch) &&
      !correctionsAlone() && ((empty(Field::gha) && empty(Field::sha)) || empty(Field::dec)))
    fault(line, "time_utc", "empty, expected the time of the sight");
  if (empty(Field::hs) && empty(Field::ho))
    fault(line, "hs", "empty, expected the sextant altitude (or Ho, in an ho column)");
}

void LogReader::readSight(int line, const cells::SplitLine& row) {
  const std::vector<std::string>& cells = row.cells;
  if (!headerUsable_ || !rowFitsHeader(line, row.count) || readChange(line, cells)) return;
  LoggedSight s;
  s.line = line;
  FieldValues given{};
  bool bodyColumn = false;
  bool ok = true;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const FieldName* f = columns_[i];
    if (f == nullptr) continue;
    const std::string_view cell =
        i < cells.size() ? std::string_view(cells[i]) : std::string_view();
    bodyColumn = bodyColumn || f->field == Field::body;
    ok = readSightCell(line, *f, cell, s, given) && ok;
  }
  if (!bodyColumn) {
    fault(line, "body", "missing, expected a body column");
    ok = false;
  }
  if (!ok) {
    faultEmptyCells(line, cells);
    noteBodyOfFaultyRow(line, s.body);
    return;
  }
  completeSight(std::move(s), given);
}

void LogReader::faultChangesBefore(double drTimeSec) {
  for (const Change& c : changes_) {
    if (c.startSec >= drTimeSec) continue;
    const std::string drTime = almanac::formatUtcText(drTimeSec);
    fault(c.line, c.column,
          "the change of course or speed at " + almanac::formatUtcText(c.startSec) +
              " is before the DR's time (" + drTime +
              "), expected changes from the DR's time on (or an earlier dr_time)");
  }
}

void LogReader::readFixTime() {
  const auto utc = settings_[static_cast<std::size_t>(Field::fixTime)];
  const auto zt = settings_[static_cast<std::size_t>(Field::fixZone)];
  const int ztLine = settingLine_[static_cast<std::size_t>(Field::fixZone)];
  if (utc && zt) {
    fault(ztLine, "fix_zt", "a fix_time is given too, expected one of fix_time and fix_zt");
  } else if (utc) {
    log_.fixTimeSec = *utc;
  } else if (zt) {
    if (const auto zone = settings_[static_cast<std::size_t>(Field::zone)])
      log_.fixTimeSec = utcOfZoneTime(*zt, *zone);
    else if (!zoneSettingFaulted())
      fault(ztLine, "fix_zt",
            "a zone time with no zone description, expected a setting such as zone,+5 "
            "(ZT + ZD = UT)");
  }
}

std::optional<double> LogReader::readDrTime() {
  const auto utc = settings_[static_cast<std::size_t>(Field::drTime)];
  const auto zt = settings_[static_cast<std::size_t>(Field::drZone)];
  const int ztLine = settingLine_[static_cast<std::size_t>(Field::drZone)];
  if (!zt) return utc;
  if (utc) {
    fault(ztLine, "dr_zt", "a dr_time is given too, expected one of dr_time and dr_zt");
    return utc;
  }
  if (const auto zone = settings_[static_cast<std::size_t>(Field::zone)])
    return utcOfZoneTime(*zt, *zone);
  if (zoneSettingFaulted()) return std::nullopt;
  fault(ztLine, "dr_zt",
        "a zone time with no zone description, expected a setting such as zone,+5 "
        "(ZT + ZD = UT)");
  return std::nullopt;
}

void LogReader::finish(int lastLine) {
  const auto setting = [&](Field f) { return settings_[static_cast<std::size_t>(f)]; };
  ship::GivenSettings& given = log_.settings;
  given.drLatDeg = setting(Field::drLat);
  given.drLonDeg = setting(Field::drLon);
  // The DR's time in UTC as written: dr_time, or dr_zt with the zone
  // (readDrTime below says what is wrong with them).
  given.drTimeSec = setting(Field::drTime);
  if (!given.drTimeSec && setting(Field::drZone) && setting(Field::zone))
    given.drTimeSec = utcOfZoneTime(*setting(Field::drZone), *setting(Field::zone));
  given.courseDeg = setting(Field::course);
  given.speedKn = setting(Field::speed);
  given.zoneHours = setting(Field::zone);
  given.heightOfEyeM = setting(Field::eye);
  given.indexErrorMin = setting(Field::indexError);
  given.temperatureC = setting(Field::temperature);
  given.pressureHpa = setting(Field::pressure);
  if (const auto code = setting(Field::horizon)) {
    given.horizon = *code < 0    ? ship::HorizonSetting{ship::Horizon::artificial, 0}
                    : *code == 0 ? ship::HorizonSetting{ship::Horizon::sea, 0}
                                 : ship::HorizonSetting{ship::Horizon::shortHorizon, *code};
    if (*code < 0 && setting(Field::eye))
      fault(settingLine_[static_cast<std::size_t>(Field::eye)], "eye_m",
            "a height of eye with an artificial horizon, expected none: no dip is taken");
  }
  if (!headerSeen_) {
    fault(lastLine, "log",
          "no header row, expected a row starting with body, such as body,time_utc,hs,limb");
    return;
  }
  if (sightCount_ == 0 && faults_.empty())
    fault(headerLine_, "log", "no sights, expected at least one sight row after the header");
  const int at = headerLine_;
  log_.hasDr = !correctionsAlone();
  if (log_.hasDr && !settings_[static_cast<std::size_t>(Field::drLat)])
    if (settingLine_[static_cast<std::size_t>(Field::drLat)] == 0)
      fault(at, "dr_lat",
            "missing, expected a setting row such as dr_lat,41 20.0 N before the header");
  if (log_.hasDr && !settings_[static_cast<std::size_t>(Field::drLon)])
    if (settingLine_[static_cast<std::size_t>(Field::drLon)] == 0)
      fault(at, "dr_lon",
            "missing, expected a setting row such as dr_lon,65 30.0 W before the header");
  readFixTime();
  const auto drTime = readDrTime();
  const std::optional<double> earliest = earliest_, latest = latest_;
  // A sight logged without a time is a line at the time of the fix: it is
  // not carried along the track.
  const double untimedAt = log_.fixTimeSec.value_or(latest.value_or(drTime.value_or(0.0)));
  log_.untimedSec = untimedAt;
  for (LoggedSight& s : log_.sights)
    if (s.time.kind == TimeKind::none) s.timeSec = untimedAt;
  log_.timed = drTime || log_.fixTimeSec || latest || !changes_.empty();
  if (drTime || sightCount_ != 0) {
    log_.drTimeSec = drTime.value_or(earliest.value_or(untimedAt));
    faultChangesBefore(log_.drTimeSec);
  }
  log_.zoneHours = settings_[static_cast<std::size_t>(Field::zone)];
  log_.singlePass = settings_[static_cast<std::size_t>(Field::singlePass)].value_or(0.0) == 1.0;
  if (!faults_.empty()) return;

  log_.drLatDeg = settings_[static_cast<std::size_t>(Field::drLat)].value_or(0.0);
  log_.drLonDeg = settings_[static_cast<std::size_t>(Field::drLon)].value_or(0.0);
  log_.courseDeg = settings_[static_cast<std::size_t>(Field::course)].value_or(0.0);
  log_.speedKn = settings_[static_cast<std::size_t>(Field::speed)].value_or(0.0);
  std::stable_sort(changes_.begin(), changes_.end(),
                   [](const Change& a, const Change& b) { return a.startSec < b.startSec; });
  double course = log_.courseDeg, speed = log_.speedKn;
  for (const Change& c : changes_) {
    course = c.courseDeg.value_or(course);
    speed = c.speedKn.value_or(speed);
    log_.changes.push_back({c.startSec, course, speed});
  }
  given.changes = log_.changes;
}

// The fault that replaces all others when the text is no sight log.
constexpr std::string_view notASightLogExpected =
    "expected a text file of settings, a header row starting with body (such as "
    "body,time_utc,hs,limb) and a row for each sight";

// Rows with text before the header: a log has a dozen settings at most.
constexpr int mostRowsBeforeHeader = 30;

bool LogReader::notASightLog(int line) {
  if (++rowsBeforeHeader_ <= mostRowsBeforeHeader) return false;
  faults_ = {};
  fault(line, "log",
        "this is not a sight log: no header row in its first " +
            std::to_string(mostRowsBeforeHeader) + " rows, " + std::string(notASightLogExpected));
  return true;
}

SightLog LogReader::read(std::string_view text) {
  readLines(text);
  log_.faults = std::move(faults_.kept);
  log_.faultsNotKept = faults_.notKept;
  return std::move(log_);
}

void LogReader::readLines(std::string_view text) {
  if (auto whole = wholeFileFault(text)) {
    fault(whole->line, std::move(whole->column), std::move(whole->message));
    return;
  }
  cells::LogRecords records(cells::withoutByteOrderMark(text));
  int line = 0;
  while (true) {
    if (headerSeen_ && !records.rest().empty()) {
      line = readRowsOnCores(records.rest(), records.nextLine());
      break;
    }
    const std::optional<cells::SplitLine> split = records.next();
    if (!split) break;
    line = records.line();
    if (split->unterminatedQuote) {
      fault(line, "row", std::string(cells::unclosedQuoteFault));
      continue;
    }
    if (blankRow(split->cells)) continue;
    if (lowerCase(split->cells[0]) == "body") {
      readHeader(line, *split);
    } else if (notASightLog(line)) {
      return;
    } else {
      readSetting(line, split->cells, split->count);
    }
  }
  handOnSights(1);
  finish(std::max(line, 1));
}

int LogReader::readRows(std::string_view text, int firstLine) {
  cells::LogRecords records(text, firstLine);
  int line = firstLine - 1;
  while (const std::optional<cells::SplitLine> split = records.next()) {
    line = records.line();
    if (split->unterminatedQuote) {
      fault(line, "row", std::string(cells::unclosedQuoteFault));
      continue;
    }
    if (blankRow(split->cells)) continue;
    readSight(line, *split);
    handOnSights(sightsPerBatch);
  }
  return line;
}

// The line ends in `text` as takeLine finds them: LF, CR LF, or CR alone.
int lineEndsIn(std::string_view text) {
  auto ends = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1))
    ends += at + 1 == text.size() || text[at + 1] != '\n';
  return ends;
}

int LogReader::readRowsOnCores(std::string_view text, int firstLine) {
  // A megabyte of rows (some twenty thousand sights) to a share at least.
  constexpr std::size_t bytesPerShare = 1 << 20;
  if (shareCount(text.size(), bytesPerShare) < 2 || text.find('"') != std::string_view::npos)
    return readRows(text, firstLine);
  // The rows are read a round of shares at a time, each round's sights
  // joined (or handed on) before the next is read: a log is never held twice
  // over as sights.
  constexpr std::size_t bytesPerRound = maxThreads * bytesPerShare;
  int line = firstLine - 1;
  std::size_t start = 0;
  int roundLine = firstLine;
  while (start < text.size()) {
    std::size_t end = text.size();
    if (end - start > bytesPerRound) {
      const std::size_t feed = text.find('\n', start + bytesPerRound);
      end = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    line = readRoundOnCores(text.substr(start, end - start), roundLine);
    start = end;
  }
  return line;
}

int LogReader::readRoundOnCores(std::string_view text, int& firstLine) {
  constexpr std::size_t bytesPerShare = 1 << 20;
  const std::size_t shares = shareCount(text.size(), bytesPerShare);
  // The shares cut just after a line feed, which ends a line however the
  // lines end; each share's first line counted from the line ends before it.
  std::vector<std::string_view> pieces;
  std::vector<int> firstLines;
  std::size_t start = 0;
  int pieceLine = firstLine;
  for (std::size_t k = 1; k <= shares && start < text.size(); ++k) {
    std::size_t end = text.size();
    if (k < shares) {
      const std::size_t feed = text.find('\n', std::max(start, text.size() * k / shares));
      end = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    pieces.push_back(text.substr(start, end - start));
    firstLines.push_back(pieceLine);
    pieceLine += lineEndsIn(pieces.back());
    start = end;
  }
  firstLine = pieceLine;
  // Each share read by a reader that knows the settings and the header.
  LogReader alone = *this;
  alone.log_ = {};
  alone.faults_ = {};
  alone.changes_ = {};
  alone.sink_ = nullptr;
  alone.sightCount_ = 0;
  alone.tooManySights_ = false;
  alone.earliest_ = alone.latest_ = std::nullopt;
  std::vector<LogReader> readers(pieces.size(), alone);
  std::vector<int> lastLines(pieces.size(), 0);
  forEachShare(pieces.size(), 1, [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      // Room for a sight a line at once (rows of a sight log are some 45
      // bytes; a text of shorter lines gets no more than it fills), so that
      // no share's list is copied as it grows and left behind half used.
      const std::size_t lines = static_cast<std::size_t>(lineEndsIn(pieces[i])) + 1;
      readers[i].log_.sights.reserve(std::min(lines, pieces[i].size() / 24));
      lastLines[i] = readers[i].readRows(pieces[i], firstLines[i]);
    }
  });
  if (!sink_) {
    // Room for the round's sights, the list growing as a vector does.
    std::size_t sights = log_.sights.size();
    for (const LogReader& r : readers) sights += r.log_.sights.size();
    if (sights > log_.sights.capacity())
      log_.sights.reserve(std::max(sights, 2 * log_.sights.capacity()));
  }
  for (LogReader& r : readers) {
    join(r);
    handOnSights(1);
  }
  return lastLines.back();
}

void LogReader::join(LogReader& share) {
  // The share's faults and the bodies it noted, in line order, as this
  // reader would have met them: a row's body is noted after its faults,
  // while a fault on its line is among those kept.
  auto fault = share.faults_.kept.begin();
  for (const BodyCell& cell : share.log_.bodiesOfFaultyRows) {
    for (; fault != share.faults_.kept.end() && fault->line <= cell.line; ++fault)
      faults_.add(std::move(*fault));
    noteBodyOfFaultyRow(cell.line, cell.body);
  }
  for (; fault != share.faults_.kept.end(); ++fault) faults_.add(std::move(*fault));
  faults_.notKept += share.faults_.notKept;
  log_.faultFound = log_.faultFound || share.log_.faultFound;
  // The share's sights beyond the most a log may hold are not kept.
  const std::size_t room = sightCount_ < kMostSights ? kMostSights - sightCount_ : 0;
  if (share.log_.sights.size() > room) {
    if (!tooManySights_) this->fault(share.log_.sights[room].line, "log", tooManySightsText());
    tooManySights_ = true;
    share.log_.sights.resize(room);
    share.sightCount_ = room;
  }
  if (sink_ && log_.sights.empty())
    log_.sights = std::move(share.log_.sights);  // handed on at once: no room kept for it
  else
    std::move(share.log_.sights.begin(), share.log_.sights.end(), std::back_inserter(log_.sights));
  share.log_.sights = {};
  sightCount_ += share.sightCount_;
  for (const auto& t : {share.earliest_, share.latest_}) {
    if (!t) continue;
    earliest_ = std::min(earliest_.value_or(*t), *t);
    latest_ = std::max(latest_.value_or(*t), *t);
  }
  changes_.insert(changes_.end(), share.changes_.begin(), share.changes_.end());
}

}  // namespace

std::optional<LogFault> wholeFileFault(std::string_view text) {
  if (auto wide = cells::wideEncodingFault(text)) return LogFault{1, "log", std::move(*wide)};
  text = cells::withoutByteOrderMark(text);
  if (cells::holdsBinaryBytes(text))
    return LogFault{
        1, "log",
        "this is not a sight log: it holds binary bytes, " + std::string(notASightLogExpected)};
  if (const int at = semicolonHeaderLine(text); at != 0)
    return LogFault{at, "log",
                    "fields are separated by ';', expected commas: save the log as CSV with commas "
                    "between the cells (and points, not commas, in the numbers)"};
  return std::nullopt;
}

SightLog readSightLog(std::string_view text) {
  return LogReader().read(text);
}

SightLog readSightLog(std::string_view text, const SightSink& sink) {
  return LogReader(&sink).read(text);
}

std::optional<SightKind> readSightKind(std::string_view cell) {
  const std::string kind = lowerCase(cell);
  if (kind.empty() || kind == "line") return SightKind::line;
  if (kind == "meridian") return SightKind::meridian;
  if (kind == "lower") return SightKind::lowerTransit;
  return std::nullopt;
}

}  // namespace tabrelix::fix
