#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/out_of_line.h"
#include "fix/log_faults.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"
#include "ship/ship_settings.h"

// The sight log as a navigator writes it in a text editor or a spreadsheet:
// comma-separated cells, '#' starting a comment, blank lines ignored; lines
// end at LF, CR LF or CR, and a byte-order mark at the start is skipped.
//
//   # settings, one "name,value" row each, before the header
//   dr_lat,41 20.0 N
//   dr_lon,65 30.0 W
//   dr_time,2026-06-21 08:00
//   course_deg,090
//   speed_kn,10
//   eye_m,3.0
//   ie_min,1.5 on
//   body,time_utc,hs,limb
//   Sun,2026-06-21 09:10:05,34 12.3,lower
//
// The header row is the first row whose first cell is "body" (names are read
// in any case, as a spreadsheet may capitalise its headings). A sight row may
// carry its own eye_*, ie_min, temp_*, pressure_* (for that sight), a
// bearing_deg (the body's bearing, so that a body logged as "?" can be
// identified) and
// course_deg, speed_kn (steered from that sight's time on); an empty cell
// takes the setting. A row with a time and a course or speed but no body and
// no hs is a change of course or speed at that time. Faults are collected
// with their lines: the first kFaultsKept of them by line, the others only
// counted, so that a file that is not a sight log at all costs no more than
// its size. A file whose first bytes or lines show it is no sight log (a
// program, a picture, text without a header row) is said to be so in one
// fault. Pure: no I/O, no state.
namespace tabrelix::fix {

// The figures a navigator read from a printed almanac and wrote on the
// sight's row, each used in place of the built-in almanac's (and checked
// against it); empty where the row leaves the figure to the built-in one.
struct HandFigures {
  std::optional<double> ghaDeg;       // the body's GHA, or SHA + GHA Aries for a star
  std::optional<double> decDeg;       // N positive
  std::optional<double> shaDeg;       // a star's SHA as written (ghaDeg holds the sum)
  std::optional<double> ghaAriesDeg;  // GHA Aries as written, with shaDeg
  std::optional<double> hpDeg;        // horizontal parallax
  std::optional<double> sdDeg;        // semi-diameter
  bool any() const { return ghaDeg || decDeg || hpDeg || sdDeg; }
};

// How the time of a sight was written: as UTC, as zone time (ZT, with the
// zone description ZD: ZT + ZD = UT), or as the reading of a watch with its
// error; or not at all (a line from hand figures, or corrections alone).
enum class TimeKind : std::uint8_t { utc, zone, watch, none };

// What a sight is worked as (the log's kind column): a line of position by
// the intercept method (line, or the cell empty), or a meridian altitude
// worked by the latitude rule (meridian: upper transit; lower: below the
// pole), its latitude then entering the fix as a line of Zn 000° or 180°.
// A Polaris sight is worked by the Polaris rule whatever its kind.
enum class SightKind : std::uint8_t { line, meridian, lowerTransit };

// The kind a cell names ("", "line", "meridian", "lower", in any case), or none.
std::optional<SightKind> readSightKind(std::string_view cell);

// The time as the navigator logged it, and what turned it into UTC.
struct LoggedTime {
  almanac::UtcSeconds readingSec = 0;  // the clock or watch reading as written (its own scale)
  double zoneHours = 0;                // ZD, for a zone time or a watch on zone time
  double watchErrorSec = 0;            // fast positive: the watch reads that much ahead
  TimeKind kind = TimeKind::utc;
  bool watchOnZoneTime = false;  // the watch keeps zone time (else UTC)
};

// What few sights carry, kept beside the sight (a log of a million sights
// of the usual kind pays no room for them).
struct SightNotes {
  HandFigures hand;
  std::optional<double> apLatDeg;  // the AP the navigator chose for this line (both or none)
  std::optional<double> apLonDeg;
  // The body's true bearing as seen (bearing_deg), for a body logged as "?"
  // that the fix's front end identifies before the fix.
  std::optional<double> bearingDeg;
};

// (A field added here is a field fix/sight_list.cpp keeps and gives back.)
struct LoggedSight {
  int line = 0;
  bool limbWritten = false;  // the limb cell was filled in (empty is the centre)
  SightKind kind = SightKind::line;
  std::string body;                 // as written, e.g. "Sun", "Moon", "Vega"
  almanac::UtcSeconds timeSec = 0;  // UTC; with no time logged, the fix's time (see `time`)
  LoggedTime time;
  double hsDeg = 0;             // with hoDeg given, unused
  std::optional<double> hoDeg;  // Ho logged in place of Hs: no correction is applied
  // Its eye, index error and air (its cells, else the log's settings, else
  // the standard air), and its limb (empty: the centre).
  ship::SextantSetting sextant = ship::centreSextant;
  OutOfLine<SightNotes> notes;  // held only by a sight whose row gave any of them

  const HandFigures& hand() const { return notes->hand; }
  const std::optional<double>& apLatDeg() const { return notes->apLatDeg; }
  const std::optional<double>& apLonDeg() const { return notes->apLonDeg; }
  const std::optional<double>& bearingDeg() const { return notes->bearingDeg; }
};

// The body cell of a sight row that has faults in other cells, so that its
// name can be checked along with them.
struct BodyCell {
  int line = 0;
  std::string body;
};

struct SightLog {
  bool hasDr = true;                  // false: no dr_lat or dr_lon, a log of corrections alone
  double drLatDeg = 0;                // N positive
  double drLonDeg = 0;                // E positive
  almanac::UtcSeconds drTimeSec = 0;  // the DR's time; the first sight's when not given
  double courseDeg = 0;               // course and speed from the DR's time on
  double speedKn = 0;
  std::vector<ship::TrackLeg> changes;            // later changes of course or speed, by time
  std::optional<almanac::UtcSeconds> fixTimeSec;  // fix_time (or fix_zt), UTC
  std::optional<double> zoneHours;                // the zone setting's ZD, for the fix's ZT
  bool singlePass = false;  // every line reduced once from the DR's AP, as textbooks do
  // Some time is logged: a sight's, the DR's, the fix's or a change's. A log
  // of hand figures alone has none: its sights, DR and fix are of one
  // instant that has no time (timeSec and drTimeSec 0, the clock's epoch,
  // which is never to be shown as a time).
  bool timed = true;
  // The time a sight logged without one is given: the fix's (fix_time, else
  // the last sight's, else the DR's); the sights read whole already carry it.
  almanac::UtcSeconds untimedSec = 0;
  std::vector<LoggedSight> sights;
  std::vector<LogFault> faults;   // in line order, at most kFaultsKept; usable only when empty
  bool faultFound = false;        // a fault is met: known as the log is read (faults, at its end)
  std::size_t faultsNotKept = 0;  // faults found after the ones kept
  std::vector<BodyCell> bodiesOfFaultyRows;  // in line order
  // The settings rows as written, faults or none, each empty when not given
  // (the DR's time in UTC, from dr_time or from dr_zt and zone; the changes
  // of course and speed only of a log without faults): what the other
  // companions read of a log, one written before its sights too.
  ship::GivenSettings settings;
};

// The most sights a log may hold: half as many again as the million a fix
// is measured on, far beyond any voyage's, while the fix of a log of sights
// of any kind (figures by hand on every row, runs of sights) stays within
// about a gigabyte, the room a 2 GB chart-table computer has for it. Sights
// beyond it are not kept: the first is a fault.
inline constexpr std::size_t kMostSights = 1'500'000;

// Reads a whole sight log.
SightLog readSightLog(std::string_view text);

// Takes a log's sights as they are read, a batch at a time in line order
// (it may move them away), with the log as far as it is read: its settings,
// whether it has a DR, the bodies of its faulty rows so far.
using SightSink = std::function<void(std::vector<LoggedSight>& sights, const SightLog& soFar)>;

// Reads a sight log handing its sights to `sink` as they are read, never
// holding them all (the log given back has none): a log of a million sights
// is read in the room of a few thousand. A sight without a time comes to the
// sink without it (timeSec 0): it is the log's untimedSec.
SightLog readSightLog(std::string_view text, const SightSink& sink);

// The one fault of a file that is no sight log as a whole, said once with
// what to do instead of a fault on every line: a wide encoding (UTF-16 or
// UTF-32), binary bytes, or semicolons for commas; empty for a file read
// line by line. readSightLog gives it as the log's only fault.
std::optional<LogFault> wholeFileFault(std::string_view text);

}  // namespace tabrelix::fix
