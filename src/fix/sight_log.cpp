#include "fix/sight_log.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/time.h"
#include "fix/log_cells.h"
#include "fix/log_values.h"

namespace tabrelix::fix {

namespace {

// What a setting or a column holds.
enum class Field {
  drLat,
  drLon,
  drTime,
  course,
  speed,
  eye,
  indexError,
  temperature,
  pressure,
  bearing,
  body,
  time,
  hs,
  limb,
  note
};

// One name a setting or column may be given by, with its unit: the value
// read is scaled as value * scale + offset into the log's own unit (metres,
// degrees Celsius, hectopascals), and must lie in [low, high] as written.
struct FieldName {
  std::string_view name;
  Field field;
  bool setting;  // may be a setting row
  bool column;   // may be a column
  double scale = 1, offset = 0;
  double low = 0, high = 0;  // as written; low == high: no range check here
  std::string_view unit = "";
};

// The scales of the other units. Source: the foot is the international
// foot, 0.3048 m exactly (the international yard and pound agreement of
// 1959); an inch of mercury the conventional one at 0 °C, 33.8639 hPa.
constexpr std::array<FieldName, 20> fieldNames{{
    {"dr_lat", Field::drLat, true, false},
    {"dr_lon", Field::drLon, true, false},
    {"dr_time", Field::drTime, true, false},
    {"course_deg", Field::course, true, true, 1, 0, 0, 360, "°"},
    {"speed_kn", Field::speed, true, true, 1, 0, 0, 60, " kn"},
    {"eye_m", Field::eye, true, true, 1, 0, 0, 1000, " m"},
    {"eye_ft", Field::eye, true, true, 0.3048, 0, 0, 3300, " ft"},
    {"ie_min", Field::indexError, true, true},
    {"temp_c", Field::temperature, true, true, 1, 0, -60, 60, " °C"},
    {"temp_f", Field::temperature, true, true, 5.0 / 9.0, -32.0 * 5.0 / 9.0, -76, 140, " °F"},
    {"pressure_hpa", Field::pressure, true, true, 1, 0, 800, 1100, " hPa"},
    {"pressure_mb", Field::pressure, true, true, 1, 0, 800, 1100, " mb"},
    {"pressure_inhg", Field::pressure, true, true, 33.8639, 0, 23.6, 32.5, " inHg"},
    {"bearing_deg", Field::bearing, false, true, 1, 0, 0, 360, "°"},
    {"body", Field::body, false, true},
    {"time_utc", Field::time, false, true},
    {"hs", Field::hs, false, true},
    {"limb", Field::limb, false, true},
    {"note", Field::note, false, true},
    {"notes", Field::note, false, true},
}};

constexpr std::size_t fieldCount = static_cast<std::size_t>(Field::note) + 1;

// `text` in lower case (ASCII letters only).
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The name table entry for `name` (in any case, as a spreadsheet may write
// a heading), or nullptr.
const FieldName* findField(std::string_view name) {
  const std::string lower = lowerCase(name);
  for (const FieldName& f : fieldNames)
    if (f.name == lower) return &f;
  return nullptr;
}

// A figure for a message: "1000" or "23.6".
std::string figure(double x) {
  std::string s = std::to_string(x);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// True when every cell is empty.
bool blankRow(const std::vector<std::string>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

// True when the first units of `text`, `width` bytes each, look like text
// of the Latin alphabet in that width: the one byte at `low` (0 for little
// endian, width - 1 for big) set, the others zero. Three units in four
// must, so that a degree sign or a letter beyond Latin-1 does not hide it.
bool looksWide(std::string_view text, std::size_t width, bool bigEndian) {
  const std::size_t units = std::min<std::size_t>(text.size() / width, 32);
  if (units < 2) return false;
  std::size_t fitting = 0;
  for (std::size_t u = 0; u < units; ++u) {
    bool fits = true;
    for (std::size_t b = 0; b < width; ++b) {
      const bool low = b == (bigEndian ? width - 1 : 0);
      fits = fits && (text[u * width + b] != '\0') == low;
    }
    fitting += fits ? 1 : 0;
  }
  return fitting * 4 >= units * 3;
}

// The name of the wide encoding `text` is written in ("UTF-16", "UTF-32"),
// told by its byte-order mark or by the zero bytes that plain ASCII has in
// it; empty for a log of bytes (UTF-8, or anything else).
std::string_view wideEncoding(std::string_view text) {
  if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
      text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
    return "UTF-32";
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "UTF-16";
  if (looksWide(text, 4, false) || looksWide(text, 4, true)) return "UTF-32";
  if (looksWide(text, 2, false) || looksWide(text, 2, true)) return "UTF-16";
  return {};
}

// True when the first bytes of `text` are those of a program, a picture or
// an archive rather than of text: NUL and other control characters (tab,
// line ends and form feed aside) make one byte in sixteen of them. A stray
// control character in a cell is left for the cell's own fault.
bool binaryBytes(std::string_view text) {
  const std::string_view head = text.substr(0, 4096);
  std::size_t controls = 0;
  for (const char c : head) {
    const auto u = static_cast<unsigned char>(c);
    controls += (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || u == 0x7F;
  }
  return controls >= 4 && controls * 16 >= head.size();
}

// The line of the header when it is written with semicolons between its
// cells ("body;time_utc;hs"), as a spreadsheet saves CSV where numbers take
// a decimal comma; 0 when the first header is written with commas or none.
int semicolonHeaderLine(std::string_view text) {
  int line = 0;
  while (!text.empty()) {
    ++line;
    std::string_view row = takeLine(text);
    while (!row.empty() && (row.front() == ' ' || row.front() == '\t' || row.front() == '"'))
      row.remove_prefix(1);
    const std::string head = lowerCase(row.substr(0, 5));
    if (head == "body;") return line;
    if (head == "body," || head == "body") return 0;
  }
  return 0;
}

// A limb from "lower", "upper", "centre", "center" or their first letters,
// in any case; empty is the centre.
std::optional<Limb> readLimb(std::string_view text) {
  const std::string lower = lowerCase(text);
  if (lower == "lower" || lower == "l" || lower == "ll") return Limb::lower;
  if (lower == "upper" || lower == "u" || lower == "ul") return Limb::upper;
  if (lower.empty() || lower == "centre" || lower == "center" || lower == "c") return Limb::centre;
  return std::nullopt;
}

// Reads a numeric value of `name` (a setting or a column) into the log's unit.
Result<double> readFieldValue(const FieldName& name, std::string_view text) {
  switch (name.field) {
    case Field::drLat:
      return readLatitude(text);
    case Field::drLon:
      return readLongitude(text);
    case Field::drTime:
    case Field::time:
      return readUtcTime(text);
    case Field::indexError:
      return readIndexErrorMin(text);
    default:
      break;
  }
  const bool angle =
      name.field == Field::hs || name.field == Field::course || name.field == Field::bearing;
  const Result<double> r = angle ? readAngle(text) : readNumber(text);
  if (!r) return r;
  double value = *r;
  if (name.field == Field::hs && (value < -5.0 || value > 90.0))
    return Failure{quotedCell(text) +
                   " is out of range, expected a sextant altitude from -5° to 90°"};
  if (name.low != name.high && (value < name.low || value > name.high))
    return Failure{quotedCell(text) + " is out of range, expected " + figure(name.low) + " to " +
                   figure(name.high) + std::string(name.unit)};
  if (name.field == Field::course && value == 360.0) value = 0;
  return value * name.scale + name.offset;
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
  SightLog read(std::string_view text);

 private:
  // Reads the lines into log_ and faults_.
  void readLines(std::string_view text);
  void fault(int line, std::string_view column, std::string message) {
    faults_.add({line, shortCell(column), std::move(message)});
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
  void readHeader(int line, const SplitLine& header);
  // A sight row: its cells read one by one, then the sight completed from
  // the settings, or its faults noted.
  void readSight(int line, const SplitLine& row);
  // Whether a row of `cellCount` cells (trailing empty ones aside) has no
  // more of them than the header; a fault when it has.
  bool rowFitsHeader(int line, std::size_t cellCount);
  // One cell of a sight row into `s` or `given`; false after noting its fault.
  bool readSightCell(int line, const FieldName& f, std::string_view cell, LoggedSight& s,
                     FieldValues& given);
  // The sight with the values its row left out taken from the settings.
  void completeSight(LoggedSight s, const FieldValues& given);
  // A row with no body and no hs but a course or speed: a change of either at
  // its time. True when the row was one (read, or its faults noted).
  bool readChange(int line, const std::vector<std::string>& cells);
  // The cell of `field` in a row, empty when the row has none.
  std::string_view cellOf(const std::vector<std::string>& cells, Field field) const;
  void finish(int lastLine);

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
};

void LogReader::readSetting(int line, const std::vector<std::string>& cells,
                            std::size_t cellCount) {
  const std::string& name = cells[0];
  const FieldName* f = findField(name);
  if (f == nullptr || !f->setting) {
    fault(line, name.empty() ? "row" : name,
          "unknown setting, expected a setting (dr_lat, dr_lon, dr_time, course_deg, speed_kn, "
          "eye_m or eye_ft, ie_min, temp_c or temp_f, pressure_hpa, pressure_mb or pressure_inhg) "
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
    "body, time_utc, hs, limb, note, eye_m or eye_ft, ie_min, temp_c or temp_f, pressure_hpa, "
    "pressure_mb or pressure_inhg, course_deg, speed_kn";

void LogReader::readHeader(int line, const SplitLine& header) {
  headerSeen_ = true;
  headerLine_ = line;
  const std::vector<std::string>& cells = header.cells;
  if (header.count > cells.size())
    fault(line, "header",
          std::to_string(header.count) + " columns, expected at most " +
              std::to_string(mostCellsKept) + " (" + std::string(columnNames) + ")");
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
  for (Field needed : {Field::time, Field::hs}) {
    if (seen[static_cast<std::size_t>(needed)] != 0) continue;
    headerUsable_ = false;
    fault(line, needed == Field::time ? "time_utc" : "hs",
          "missing column, expected a header with body, time_utc and hs");
  }
}

std::string_view LogReader::cellOf(const std::vector<std::string>& cells, Field field) const {
  for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i)
    if (columns_[i] != nullptr && columns_[i]->field == field) return cells[i];
  return {};
}

bool LogReader::readChange(int line, const std::vector<std::string>& cells) {
  if (!cellOf(cells, Field::body).empty() || !cellOf(cells, Field::hs).empty()) return false;
  if (cellOf(cells, Field::course).empty() && cellOf(cells, Field::speed).empty()) return false;
  Change change;
  change.line = line;
  bool ok = true;
  for (std::size_t i = 0; i < columns_.size() && i < cells.size(); ++i) {
    const FieldName* f = columns_[i];
    if (f == nullptr || cells[i].empty()) continue;
    if (f->field != Field::time && f->field != Field::course && f->field != Field::speed) continue;
    const Result<double> r = readFieldValue(*f, cells[i]);
    if (!r) {
      fault(line, f->name, r.reason());
      ok = false;
    } else if (f->field == Field::time) {
      change.startSec = *r;
    } else if (f->field == Field::course) {
      change.courseDeg = *r;
    } else {
      change.speedKn = *r;
    }
  }
  if (cellOf(cells, Field::time).empty()) {
    fault(line, "time_utc", "empty, expected the UTC time of the change of course or speed");
    ok = false;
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
      if (!cell.empty()) return true;
      fault(line, f.name, "empty, expected the body observed, such as Sun, Moon, Venus or Vega");
      return false;
    case Field::limb:
      if (const auto limb = readLimb(cell)) {
        s.limb = *limb;
        s.limbWritten = !cell.empty();
        return true;
      }
      fault(line, f.name, quotedCell(cell) + " is not a limb, expected lower, upper or centre");
      return false;
    default:
      break;
  }
  if (cell.empty()) {
    if (f.field != Field::time && f.field != Field::hs) return true;
    fault(line, f.name,
          f.field == Field::hs ? "empty, expected the sextant altitude"
                               : "empty, expected the UTC time of the sight");
    return false;
  }
  const Result<double> r = readFieldValue(f, cell);
  if (!r) {
    fault(line, f.name, r.reason());
    return false;
  }
  given[static_cast<std::size_t>(f.field)] = *r;
  return true;
}

void LogReader::completeSight(LoggedSight s, const FieldValues& given) {
  const auto value = [&](Field f) {
    const auto slot = static_cast<std::size_t>(f);
    return given[slot] ? given[slot] : settings_[slot];
  };
  s.timeSec = *given[static_cast<std::size_t>(Field::time)];
  s.hsDeg = *given[static_cast<std::size_t>(Field::hs)];
  if (const auto eye = value(Field::eye)) {
    s.heightOfEyeM = *eye;
  } else {
    // A height of eye set but unreadable is the setting's fault, said once
    // at its line, not again on every sight.
    if (settingLine_[static_cast<std::size_t>(Field::eye)] == 0)
      fault(s.line, "eye_m", "no height of eye, expected an eye_m or eye_ft setting or cell");
    noteBodyOfFaultyRow(s.line, s.body);
    return;
  }
  s.indexErrorMin = value(Field::indexError).value_or(0.0);
  s.temperatureC = value(Field::temperature).value_or(standardTemperatureC);
  s.pressureHpa = value(Field::pressure).value_or(standardPressureHpa);
  s.bearingDeg = given[static_cast<std::size_t>(Field::bearing)];
  const auto course = given[static_cast<std::size_t>(Field::course)];
  const auto speed = given[static_cast<std::size_t>(Field::speed)];
  if (course || speed)
    changes_.push_back({s.line, course ? "course_deg" : "speed_kn", s.timeSec, course, speed});
  log_.sights.push_back(std::move(s));
}

void LogReader::readSight(int line, const SplitLine& row) {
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

void LogReader::finish(int lastLine) {
  const auto setting = [&](Field f) { return settings_[static_cast<std::size_t>(f)]; };
  log_.settings = {
      setting(Field::drLat),      setting(Field::drLon),       setting(Field::drTime),
      setting(Field::course),     setting(Field::speed),       setting(Field::eye),
      setting(Field::indexError), setting(Field::temperature), setting(Field::pressure)};
  if (!headerSeen_) {
    fault(lastLine, "log",
          "no header row, expected a row starting with body, such as body,time_utc,hs,limb");
    return;
  }
  if (log_.sights.empty() && faults_.empty())
    fault(headerLine_, "log", "no sights, expected at least one sight row after the header");
  const int at = headerLine_;
  if (!settings_[static_cast<std::size_t>(Field::drLat)])
    if (settingLine_[static_cast<std::size_t>(Field::drLat)] == 0)
      fault(at, "dr_lat",
            "missing, expected a setting row such as dr_lat,41 20.0 N before the header");
  if (!settings_[static_cast<std::size_t>(Field::drLon)])
    if (settingLine_[static_cast<std::size_t>(Field::drLon)] == 0)
      fault(at, "dr_lon",
            "missing, expected a setting row such as dr_lon,65 30.0 W before the header");
  const auto drTime = settings_[static_cast<std::size_t>(Field::drTime)];
  if (drTime || !log_.sights.empty()) {
    double earliest = log_.sights.empty() ? 0.0 : log_.sights.front().timeSec;
    for (const LoggedSight& s : log_.sights) earliest = std::min(earliest, s.timeSec);
    log_.drTimeSec = drTime.value_or(earliest);
    faultChangesBefore(log_.drTimeSec);
  }
  if (!faults_.empty()) return;

  log_.drLatDeg = *settings_[static_cast<std::size_t>(Field::drLat)];
  log_.drLonDeg = *settings_[static_cast<std::size_t>(Field::drLon)];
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
  // A log saved in a wide encoding or with semicolons for commas fails on
  // every line alike, and a file that is no text fails on every byte: it is
  // said once, with what to do instead.
  if (const std::string_view wide = wideEncoding(text); !wide.empty()) {
    fault(1, "log",
          "the log is " + std::string(wide) +
              ", expected UTF-8: save it as UTF-8 (in a spreadsheet, \"CSV UTF-8\")");
    return;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (binaryBytes(text)) {
    fault(1, "log",
          "this is not a sight log: it holds binary bytes, " + std::string(notASightLogExpected));
    return;
  }
  if (const int at = semicolonHeaderLine(text); at != 0) {
    fault(at, "log",
          "fields are separated by ';', expected commas: save the log as CSV with commas between "
          "the cells "
          "(and points, not commas, in the numbers)");
    return;
  }
  int line = 0;
  while (!text.empty()) {
    ++line;
    const SplitLine split = splitCells(takeLine(text));
    if (split.unterminatedQuote) {
      fault(line, "row", "a quote is not closed, expected a closing \" on the same line");
      continue;
    }
    if (blankRow(split.cells)) continue;
    if (headerSeen_) {
      readSight(line, split);
    } else if (lowerCase(split.cells[0]) == "body") {
      readHeader(line, split);
    } else if (notASightLog(line)) {
      return;
    } else {
      readSetting(line, split.cells, split.count);
    }
  }
  finish(std::max(line, 1));
}

}  // namespace

SightLog readSightLog(std::string_view text) {
  return LogReader().read(text);
}

void FaultList::add(LogFault fault) {
  if (!keeps(fault.line)) {
    ++notKept;
    return;
  }
  const auto at = std::upper_bound(kept.begin(), kept.end(), fault.line,
                                   [](int line, const LogFault& f) { return line < f.line; });
  kept.insert(at, std::move(fault));
  if (kept.size() > kFaultsKept) {
    kept.pop_back();
    ++notKept;
  }
}

bool FaultList::keeps(int line) const {
  return kept.size() < kFaultsKept || line <= kept.back().line;
}

std::string moreFaultsLine(std::size_t notKept) {
  if (notKept == 0) return {};
  std::string count = std::to_string(notKept);
  for (std::size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
  return "\u2026 and " + count + (notKept == 1 ? " more fault" : " more faults");
}

std::string formatLogFault(std::string_view fileName, const LogFault& fault) {
  return std::string(fileName) + ":" + std::to_string(fault.line) + ": " + fault.column + ": " +
         fault.message;
}

}  // namespace tabrelix::fix
