/*
 * Reads the text of a student's working, one row a line, into typed values, and writes such lines
 * back. readWorking cuts out each line, finds the row it names through the table kRows, and hands
 * the rest to readValue, which reads it by the kind the table gives that row. What can't be read
 * comes back as a Failure and is kept as a fault with its line number, and the reading goes on to
 * the next line until the limit of faults is reached. workingLine takes its labels from the same
 * table, so a label it writes is one that readWorking knows.
 */
#include "tutor/working.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "cells/log_values.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::tutor {

namespace {

// What a row's value is, and so how it is read.
enum class ValueKind {
  date,          // 2026-06-22
  clock,         // 04:22:30, a UT, a zone time or a watch's reading
  word,          // the body
  limb,          // lower, upper, centre
  horizon,       // sea, artificial, short D
  zoneHours,     // +5
  watchError,    // 4m04s fast
  latitude,      // 31 04.7 S
  longitude,     // 49 35.7 W
  namedNS,       // Dec, b, d+b: N or S, may be left out
  hourAngle,     // 116 37.7
  meridian,      // t: 67 W
  minutes,       // signed minutes: v, d, IC, dip, the main correction
  indexError,    // 1.5 on the arc
  altitude,      // Hs, Ha, Ho, Hc: signed degrees and minutes
  logarithm,     // 8255
  tenthsNS,      // Z', Z": 54.3 S or -54.3
  azimuthAngle,  // Z: N 112.1 E
  bearing,       // Zn: 112.1
  intercept,     // 3.2 T
  metres,        // the eye: 2.4, 2.4 m, 8 ft
  number,        // temperature, pressure
};

// How one row is named and read. The label is the name used in faults and in written lines; the
// aliases are accepted on reading only, and unused places among them are empty.
struct RowForm {
  RowName name;
  std::string_view label;
  ValueKind kind;
  std::array<std::string_view, 3> aliases;
};

using enum RowName;
using K = ValueKind;

// The entries must stand in the order of RowName, since formOf finds a row by its number: an entry
// out of place would give one row the label and the kind of another. A new row needs its entry at
// the same position as its enumerator.
constexpr std::array<RowForm, kRowNameCount> kRows{{
    {date, "Date", K::date, {}},
    {time, "Time", K::clock, {"GMT", "UTC"}},
    {zoneTime, "ZT", K::clock, {"Zone time"}},
    {zone, "ZD", K::zoneHours, {"Zone", "Zone description"}},
    {watchTime, "Watch", K::clock, {"Watch time", "W"}},
    {watchError, "WE", K::watchError, {"Watch error"}},
    {body, "Body", K::word, {}},
    {drLat, "DR Lat", K::latitude, {}},
    {drLon, "DR Lon", K::longitude, {"DR Long"}},
    {hs, "Hs", K::altitude, {}},
    {indexError, "IE", K::indexError, {"Index error"}},
    {eye, "Eye", K::metres, {"HE", "Height of eye"}},
    {temp, "Temp", K::number, {"Temperature", "Air temp"}},
    {pressure, "Pressure", K::number, {"Baro", "Barometer"}},
    {limb, "Limb", K::limb, {}},
    {horizon, "Horizon", K::horizon, {}},
    {ut, "UT", K::clock, {}},
    {ghaHour, "GHA hour", K::hourAngle, {"GHA (h)", "GHA h"}},
    {increment, "Increment", K::hourAngle, {"Incr", "Increments"}},
    {v, "v", K::minutes, {}},
    {vCorrection, "v corr", K::minutes, {"v correction", "v corrn"}},
    {sha, "SHA", K::hourAngle, {}},
    {ghaAries, "GHA Aries", K::hourAngle, {"GHA Ari"}},
    {gha, "GHA", K::hourAngle, {}},
    {decHour, "Dec hour", K::namedNS, {"Dec (h)", "Dec h"}},
    {d, "d", K::minutes, {}},
    {dCorrection, "d corr", K::minutes, {"d correction", "d corrn"}},
    {dec, "Dec", K::namedNS, {"Declination"}},
    {indexCorrection, "IC", K::minutes, {"Index correction"}},
    {dip, "Dip", K::minutes, {}},
    {ha, "Ha", K::altitude, {"App alt", "Apparent altitude"}},
    {halved, "Halved", K::altitude, {"Ha/2", "Half"}},
    {mainCorrection, "Main", K::minutes, {"Main correction", "Alt corr"}},
    {ho, "Ho", K::altitude, {}},
    {apLat, "AP Lat", K::latitude, {"a Lat"}},
    {apLon, "AP Lon", K::longitude, {"AP Long", "a Lon"}},
    {lha, "LHA", K::hourAngle, {}},
    {t, "t", K::meridian, {}},
    {b, "b", K::namedNS, {}},
    {logA, "A", K::logarithm, {}},
    {logC, "C", K::logarithm, {}},
    {zPrime, "Z'", K::tenthsNS, {"Z\u2032", "Z1"}},
    {dPlusB, "d+b", K::namedNS, {"d + b", "(d+b)"}},
    {logB, "B", K::logarithm, {}},
    {logD, "D", K::logarithm, {}},
    {logAPlusB, "A+B", K::logarithm, {"A + B"}},
    {hc, "Hc", K::altitude, {}},
    {logCPlusD, "C+D", K::logarithm, {"C + D"}},
    {zSecond, "Z\"", K::tenthsNS, {"Z\u2033", "Z''", "Z2"}},
    {z, "Z", K::azimuthAngle, {}},
    {zn, "Zn", K::bearing, {}},
    {intercept, "Intercept", K::intercept, {"a", "T/A", "Int"}},
}};

const RowForm& formOf(RowName name) {
  return kRows[static_cast<std::size_t>(name)];
}

// Names whose letter's case is their meaning: b and B, d and D (and the
// log A beside the intercept's "a").
bool caseMatters(std::string_view name) {
  // Without this "B 8255" would fit b as well as B at the same length, and rowAtStart would give
  // it to b, which comes first in the table.
  return name == "b" || name == "B" || name == "d" || name == "D" || name == "a" || name == "A";
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

char upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Whether the line starts with the name (in any case where its case does
// not matter), followed by a blank, '=', ':', ',' or the end.
std::size_t nameLength(std::string_view line, std::string_view name) {
  // Gives the length of the name where it fits and 0 where it doesn't, so that the caller can
  // compare candidates by length alone.
  if (line.size() < name.size()) return 0;
  const bool exact = caseMatters(name);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (exact ? line[i] != name[i] : upper(line[i]) != upper(name[i])) return 0;
  }
  // A name with nothing after it still counts as found; readValue then reports that the row has no
  // value, which tells the student more than an unknown row would.
  if (line.size() == name.size()) return name.size();
  const char next = line[name.size()];
  // The separator keeps a short name from claiming a longer word: "d+b 33 02.1 S" is not the row
  // d, because a '+' follows the d.
  const bool separated =
      std::isspace(static_cast<unsigned char>(next)) || next == '=' || next == ':' || next == ',';
  return separated ? name.size() : 0;
}

// The row named at the start of the line, the longest name that fits.
const RowForm* rowAtStart(std::string_view line, std::size_t& length) {
  // Every label and alias is tried, since several may fit one line: "GHA Aries 101 12.0" fits GHA
  // with length 3 and GHA Aries with length 9, and the longer wins. On equal lengths the earlier
  // row of the table stays. The result is null, with length 0, when nothing fits.
  const RowForm* best = nullptr;
  length = 0;
  for (const RowForm& form : kRows) {
    auto consider = [&](std::string_view name) {
      if (name.empty()) return;
      const std::size_t n = nameLength(line, name);
      if (n > length) {
        length = n;
        best = &form;
      }
    };
    consider(form.label);
    for (std::string_view alias : form.aliases) consider(alias);
  }
  return best;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A letter of `names` written before or after the figures ("N 41 20.5",
// "41 20.5 N", "41°20.5'N"), taken off the text; 0 when there is none.
char takeName(std::string_view& text, std::string_view names, bool front) {
  // The text is narrowed in place, so what the caller reads next is without the letter. The names
  // must be given in capitals, as the letter is raised before it is looked up; the student may
  // write either case.
  text = trimmed(text);
  if (text.empty()) return 0;
  const char c = upper(front ? text.front() : text.back());
  if (names.find(c) == std::string_view::npos) return 0;
  if (front) {
    // A letter with another letter beside it belongs to a word and is left alone; the test at the
    // other end is the same, so the S of "3 DEGS" is not taken for south.
    if (text.size() > 1 && std::isalpha(static_cast<unsigned char>(text[1]))) return 0;
    text.remove_prefix(1);
  } else {
    if (text.size() > 1 && std::isalpha(static_cast<unsigned char>(text[text.size() - 2])))
      return 0;
    text.remove_suffix(1);
  }
  text = trimmed(text);
  return c;
}

// A minute sign (' or ′) or a word of units ("NM", "m") taken off the end.
void takeSuffix(std::string_view& text, std::string_view suffix) {
  // Case is ignored, and a suffix that isn't there is no error: the text is then only trimmed. The
  // comparison goes byte by byte, so a sign of several bytes such as ′ is taken off whole or not
  // at all.
  text = trimmed(text);
  if (text.size() >= suffix.size()) {
    const std::string_view end = text.substr(text.size() - suffix.size());
    bool same = true;
    for (std::size_t i = 0; i < end.size(); ++i) same = same && upper(end[i]) == upper(suffix[i]);
    if (same) text.remove_suffix(suffix.size());
  }
  text = trimmed(text);
}

void takeMinuteSign(std::string_view& text) {
  takeSuffix(text, "'");
  takeSuffix(text, "\u2032");
}

bool hasSign(std::string_view text) {
  text = trimmed(text);
  return !text.empty() && (text.front() == '+' || text.front() == '-');
}

// A logarithm of the tables: whole units, blanks between the digits allowed
// as some write them ("8 255").
Result<double> readLogarithm(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != ' ') digits += c;
  }
  // Only digits get past this test, so a sign or a decimal point is refused, and std::stod below
  // always has a number to convert.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
    return Failure{cells::quotedCell(text) +
                   " is not a table's logarithm, expected whole units such as 8255"};
  if (digits.size() > 6)
    return Failure{cells::quotedCell(text) +
                   " is too long for a table's logarithm, expected at most 6 digits"};
  return std::stod(digits);
}

// A date (its midnight as UtcSeconds) or a clock's time of day (seconds
// from its midnight).
Result<double> readClock(std::string_view text, bool withDate) {
  // The reader of times wants a date and a time together, so the half that the row doesn't have is
  // filled in: "2026-06-22" is read with 00:00 and "04:22:30" with a fixed day. That day must be
  // the one UtcSeconds counts from, or the result would not be seconds from midnight.
  const std::string whole =
      withDate ? std::string(text) + " 00:00" : "2000-01-01 " + std::string(text);
  auto read = cells::readUtcTime(whole);
  if (!read)
    return Failure{cells::quotedCell(text) +
                   (withDate ? " is not a date, expected one such as 2026-06-22"
                             : " is not a time, expected one such as 04:22:30")};
  return *read;
}

// The value of a row of that kind, or why it cannot be read.
Result<RowValue> readValue(ValueKind kind, std::string_view written) {
  // Strips the letters, signs and units a kind allows, reads the bare number that is left, and
  // puts the letters back as name or side. The ranges are checked here, so later code can count on
  // them; a refused value gives a reason fit to show the student.
  RowValue value;
  value.text = std::string(trimmed(written));
  // The view looks into value.text, so narrowing it below leaves the student's own writing whole
  // for the messages.
  std::string_view text = value.text;
  // This must come before the switch, where the limb's case takes the first character without
  // asking whether there is one.
  if (text.empty()) return Failure{"no value"};
  // The sign is noted from the text as written, because several kinds below keep only the
  // magnitude, and the number alone can't tell "+5" from "5".
  value.signWritten = hasSign(text);
  // For the kinds that are a number and nothing more: it stores the number, or passes the reader's
  // reason on unchanged.
  auto withNumber = [&](const Result<double>& r) -> Result<RowValue> {
    if (!r) return Failure{r.reason()};
    value.number = *r;
    return value;
  };
  switch (kind) {
    case K::date: {
      auto r = readClock(text, true);
      if (!r) return Failure{r.reason()};
      value.number = *r;
      return value;
    }
    case K::clock: {
      takeSuffix(text, "UTC");
      takeSuffix(text, "UT");
      takeSuffix(text, "GMT");
      takeSuffix(text, "Z");
      auto r = readClock(text, false);
      if (!r) return Failure{r.reason()};
      value.number = *r;
      // The time is kept without its "UT" or "Z". The new string is built before the assignment,
      // as the view looks into the very text being replaced.
      value.text = std::string(text);
      return value;
    }
    case K::word:
      return value;
    case K::limb: {
      // The first letter decides, so "L", "lower" and "Lower limb" all give L.
      const char c = upper(text.front());
      if (c != 'L' && c != 'U' && c != 'C')
        return Failure{cells::quotedCell(text) + " is not a limb, expected lower, upper or centre"};
      value.name = c;
      return value;
    }
    case K::horizon: {
      const auto h = ship::readHorizon(text);
      if (!h) return Failure{h.reason()};
      // The horizon is kept as a letter, A for artificial, S for sea and H for the short one,
      // whose distance goes into the number.
      value.name = h->horizon == ship::Horizon::artificial ? 'A'
                   : h->horizon == ship::Horizon::sea      ? 'S'
                                                           : 'H';
      value.number = h->shortHorizonNm;
      return value;
    }
    case K::zoneHours:
      return withNumber(cells::readZoneHours(text));
    case K::watchError:
      return withNumber(cells::readWatchErrorSec(text));
    case K::latitude:
    case K::longitude: {
      auto r = kind == K::latitude ? cells::readLatitude(text) : cells::readLongitude(text);
      if (!r) return Failure{r.reason()};
      // The side comes first from the sign of the reading, then from a written letter where there
      // is one. The number is stored without its sign, so "31 04.7 S" is kept as 31.078 and S, and
      // the name must be used with it.
      value.name = kind == K::latitude ? (*r < 0 ? 'S' : 'N') : (*r < 0 ? 'W' : 'E');
      // "0 00.0 S" keeps the name written.
      char written_name = takeName(text, kind == K::latitude ? "NS" : "EW", false);
      if (!written_name) written_name = takeName(text, kind == K::latitude ? "NS" : "EW", true);
      if (written_name) value.name = written_name;
      value.number = std::fabs(*r);
      return value;
    }
    case K::namedNS:
    case K::meridian: {
      const std::string_view names = kind == K::namedNS ? "NS" : "EW";
      // The letter is looked for at the end and then at the front, so "33 02.1 S" and "S 33 02.1"
      // read alike. Where it was left out the name stays 0, and it is for the code that uses the
      // row to deal with that.
      char name = takeName(text, names, false);
      if (!name) name = takeName(text, names, true);
      takeMinuteSign(text);
      auto r = cells::readAngle(text);
      if (!r) return Failure{r.reason()};
      if (*r < 0 || *r > 360)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected 0 to 360°"};
      // N or S is kept as the name but t's E or W as the side, so "67 W" gives 67 with side W and
      // no name.
      value.number = *r;
      (kind == K::namedNS ? value.name : value.side) = name;
      return value;
    }
    case K::hourAngle:
    case K::bearing: {
      // A bearing may carry a T for true, "112.1 T"; hour angles share this case and so allow it
      // too.
      takeSuffix(text, "T");
      auto r = cells::readAngle(text);
      if (!r) return Failure{r.reason()};
      // Both ends are accepted as written: 360 is not turned into 0 here.
      if (*r < 0 || *r > 360)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected 0 to 360°"};
      value.number = *r;
      return value;
    }
    case K::minutes: {
      // The letter is kept beside the number and does not change its sign: "0.4 S" gives 0.4 with
      // the name S, not -0.4.
      char name = takeName(text, "NS", false);
      takeMinuteSign(text);
      auto r = cells::readNumber(text);
      if (!r)
        return Failure{cells::quotedCell(value.text) +
                       " is not minutes of arc, expected one such as -2.7"};
      if (std::fabs(*r) > 600)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected at most 600'"};
      value.number = *r;
      value.name = name;
      return value;
    }
    case K::indexError:
      return withNumber(cells::readIndexErrorMin(text));
    case K::altitude: {
      // Angles above 90° have to be let in, because a sight taken in an artificial horizon
      // measures twice the altitude.
      takeMinuteSign(text);
      auto r = cells::readAngle(text);
      if (!r) return Failure{r.reason()};
      if (std::fabs(*r) > 180)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected -90 to 180°"};
      value.number = *r;
      return value;
    }
    case K::logarithm:
      return withNumber(readLogarithm(text));
    case K::tenthsNS: {
      char name = takeName(text, "NS", false);
      if (!name) name = takeName(text, "NS", true);
      takeSuffix(text, "\u00b0");
      auto r = cells::readAngle(text);
      if (!r) return Failure{r.reason()};
      if (std::fabs(*r) > 180)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected 0 to 180°"};
      value.number = std::fabs(*r);
      // A written letter comes before the sign; without one a minus means south, so "-54.3" gives
      // 54.3 S, and a bare "54.3" is left without a name.
      value.name = name ? name : (*r < 0 ? 'S' : 0);
      return value;
    }
    case K::azimuthAngle: {
      // The two letters mean different things by where they stand, so each is looked for at its
      // own end: "N 112.1 E" gives the name N, the side E and the number 112.1.
      const char side = takeName(text, "EW", false);
      const char name = takeName(text, "NS", true);
      takeSuffix(text, "\u00b0");
      auto r = cells::readAngle(text);
      if (!r) return Failure{r.reason()};
      if (*r < 0 || *r > 180)
        return Failure{cells::quotedCell(value.text) + " is out of range, expected 0 to 180°"};
      value.number = *r;
      value.name = name;
      value.side = side;
      return value;
    }
    case K::intercept: {
      char name = 0;
      std::string_view body = text;
      for (std::string_view word : {"towards", "toward", "away", "T", "A"}) {
        // The suffix is tried on a copy, so that a word refused below leaves the body as it was
        // for the next one.
        std::string_view probe = trimmed(body);
        const std::size_t before = probe.size();
        takeSuffix(probe, word);
        const bool taken = probe.size() < before;
        const std::string_view whole = trimmed(body);
        // When the word is longer than the text this subtraction wraps round, but then nothing was
        // taken and the next test stops before using it.
        const std::size_t at = whole.size() - word.size();
        // A letter just before the word means that it is the tail of another word, so it doesn't
        // count as toward or away.
        if (taken && (at == 0 || !std::isalpha(static_cast<unsigned char>(whole[at - 1])))) {
          name = upper(word.front());
          body = probe;
          break;
        }
      }
      // In front only the single letter is known, as in "T 3.2".
      if (!name) name = takeName(body, "TA", true);
      takeSuffix(body, "NM");
      takeSuffix(body, "nmi");
      takeMinuteSign(body);
      auto r = cells::readNumber(body);
      // A negative intercept is refused since the direction has to come from T or A; a minus
      // beside a letter would say it twice, and perhaps the other way.
      if (!r || *r < 0)
        return Failure{cells::quotedCell(value.text) +
                       " is not an intercept, expected miles and T or A: 3.2 T"};
      // A zero intercept has no side: the line runs through the AP.
      if (!name && *r != 0) return Failure{"the intercept needs T (toward) or A (away): 3.2 T"};
      value.number = *r;
      value.name = name;
      return value;
    }
    case K::metres: {
      double scale = 1;
      std::string_view body = text;
      const std::size_t before = body.size();
      takeSuffix(body, "ft");
      // The body was trimmed already, so it is shorter only if "ft" was taken off; 8 ft is then
      // stored as 8 * 0.3048 = 2.4384 m.
      if (body.size() < before) scale = 0.3048;
      takeSuffix(body, "m");
      auto r = cells::readNumber(body);
      if (!r || *r < 0 || *r > 1000)
        return Failure{cells::quotedCell(value.text) +
                       " is not a height of eye, expected metres 0 to 1000: 2.4 m"};
      value.number = *r * scale;
      return value;
    }
    case K::number:
      return withNumber(cells::readNumber(text));
  }
  return value;
}

}  // namespace

std::string_view rowLabel(RowName name) {
  return formOf(name).label;
}

// Gives null for a row the student didn't write. The pointer leads into rows, so it holds only
// while that vector is left unchanged.
const Row* Working::find(RowName name) const {
  for (const Row& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Never fails as a whole: the rows that could be read and the faults come back together, and the
// caller has to look at the faults. The rows keep the order in which the student wrote them.
Working readWorking(std::string_view text) {
  Working working;
  // The line where each row was first read, by RowName; 0 can mean "not yet" because lines are
  // counted from 1.
  std::array<int, kRowNameCount> seenAt{};
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size() && working.faults.size() < kWorkingFaultsKept) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank lines and lines of comment are counted too, so that a fault points to the line the
    // student sees in the file.
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) {
      // The last line may have no newline after it, so the end is known by where the line stops;
      // the same test closes the loop after a line with content.
      if (end == text.size()) break;
      continue;
    }
    auto fault = [&](std::string message) {
      working.faults.push_back({lineNumber, std::move(message)});
    };
    std::size_t length = 0;
    const RowForm* form = rowAtStart(line, length);
    if (!form) {
      fault(cells::quotedCell(line) +
            " names no row of the work form, expected a row such as \"Dec 2 21.0 N\"");
    } else {
      std::string_view rest = trimmed(line.substr(length));
      // One separator at most is dropped, so "Ho = 33 02.1", "Ho: 33 02.1" and "Ho 33 02.1" read
      // alike.
      if (!rest.empty() && (rest.front() == '=' || rest.front() == ':' || rest.front() == ','))
        rest.remove_prefix(1);
      auto value = readValue(form->kind, rest);
      const auto index = static_cast<std::size_t>(form->name);
      if (!value) {
        fault(std::string(form->label) + ": " + value.reason());
      } else if (seenAt[index] != 0) {
        // The first value stands and the later one is dropped, which keeps rows to one entry a
        // name, as find expects.
        fault(std::string(form->label) + " is written twice (first on line " +
              std::to_string(seenAt[index]) + "), expected one value a row");
      } else {
        seenAt[index] = lineNumber;
        working.rows.push_back({form->name, lineNumber, std::move(*value)});
      }
    }
    if (end == text.size()) break;
  }
  return working;
}

std::string workingLine(RowName name, std::string_view value) {
  std::string line(rowLabel(name));
  // Labels are padded to ten columns so that the values line up: "Ho" gets eight blanks and "GHA
  // Aries" one. A label of ten letters or more still gets a blank, without which nameLength could
  // not part it from the value.
  if (line.size() < 10)
    line.resize(10, ' ');
  else
    line += ' ';
  line += value;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace tabrelix::tutor
