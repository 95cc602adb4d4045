/*
 * Turns the text of one log cell into a number or a time, or into a Failure that quotes the cell
 * and tells what was expected. A reader trims the cell, keeps that text for its faults and eats a
 * second view of it from the front with small helpers, which move the view only on a match, so
 * that forms can be tried in turn. Text left over after the last expected piece is a fault, not
 * ignored. Times are instead rewritten as ISO 8601 and judged by the almanac's parser, whose
 * refusal is then sorted into a more exact fault.
 */
#include "cells/log_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "almanac/time.h"
#include "core/utf8.h"

namespace tabrelix::cells {

namespace {

// `text` without the blanks (spaces, tabs) at either end.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Skips blanks at the start of `text`.
void skipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// True (and `text` advanced) when `text` starts with `word`.
bool take(std::string_view& text, std::string_view word) {
  // A word that does not match leaves the text where it was, so callers can chain several
  // spellings with || and go on from the same place.
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// Reads an unsigned decimal number (digits, at most one point, no exponent)
// from the start of `text`; `hasPoint` tells whether it had a point.
std::optional<double> takeUnsigned(std::string_view& text, bool& hasPoint) {
  // The scan only finds where the number ends; the conversion comes after it. A second point or
  // any other character stops it, so "1.2.3" gives 1.2 and leaves ".3" for the caller to refuse.
  std::size_t n = 0;
  int digits = 0;
  hasPoint = false;
  while (n < text.size()) {
    const char c = text[n];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      break;
    }
    ++n;
  }
  // A lone "." or no number at all; the text has not been moved, so the caller may still try
  // something else there.
  if (digits == 0) return std::nullopt;
  // However many digits a fraction has (a spreadsheet writes 15 or more);
  // a whole part too large for a double is no angle of the log.
  double value = 0;
  // from_chars sees just the n bytes scanned, so an exponent after them cannot be taken in, and it
  // reads a point as the decimal sign whatever the locale.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + n, value);
  if (ec != std::errc() || end != text.data() + n || !std::isfinite(value)) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

constexpr std::string_view angleForms =
    "degrees and minutes such as 34 12.3 or 34°12.3', or decimal degrees";

// An unsigned angle in degrees: "34 12.3", "34°12.3'", "34d12.3", "34.205", "34.205°".
Result<double> readUnsignedAngle(std::string_view text, std::string_view original) {
  // Remembered because a point is welcome in an angle of degrees alone but not once minutes
  // follow.
  bool degreesPoint = false;
  const auto degrees = takeUnsigned(text, degreesPoint);
  if (!degrees)
    return Failure{quotedCell(original) + " is not an angle, expected " + std::string(angleForms)};
  // The mark is optional, since "34 12.3" parts the numbers by a blank alone. The degree signs
  // take more than one byte in UTF-8 and so are matched as strings, not as characters.
  const bool marked = take(text, "°") || take(text, "d") || take(text, "º");
  skipBlanks(text);
  if (text.empty()) return *degrees;
  bool minutesPoint = false;
  const auto minutes = takeUnsigned(text, minutesPoint);
  if (!minutes)
    return Failure{quotedCell(original) + " is not an angle, expected " + std::string(angleForms)};
  (void)marked;
  // "34.5 12" would count a part of a degree twice over, once as decimals and once as minutes.
  // This can be told only now, as "34.5" alone is a good angle.
  if (degreesPoint)
    return Failure{quotedCell(original) +
                   " has decimal degrees before minutes, expected whole degrees then minutes"};
  skipBlanks(text);
  // At most one minute mark is taken, and it may be missing; a second one is left over and refused
  // below.
  if (!(take(text, "'") || take(text, "′"))) take(text, "m");
  skipBlanks(text);
  if (!text.empty())
    return Failure{quotedCell(original) + " has text after the minutes, expected " +
                   std::string(angleForms)};
  // Minutes are not carried into degrees: "34 72.3" is more likely a slip of the pen than
  // 35°12.3', so it is refused.
  if (*minutes >= 60.0)
    return Failure{quotedCell(original) +
                   " has minutes of 60 or more, expected minutes from 0 to below 60"};
  // "34 12.3" gives 34 + 12.3 / 60 = 34.205.
  return *degrees + *minutes / 60.0;
}

// A position with its name, first or last: the letters in `names` are
// {positive, negative}; `limit` is the largest absolute value.
Result<double> readNamedAngle(std::string_view text, const char names[2], double limit,
                              std::string_view what) {
  const std::string_view original = trimmed(text);
  text = original;
  const std::string expected = "expected " + std::string(what) + " with its name " + names[0] +
                               " or " + names[1] + ", such as 41 20.5 " + names[0];
  if (text.empty()) return Failure{"empty, " + expected};
  // Gives the sign the letter stands for, in either case of the letter, or 0 when it is not one of
  // the two names.
  auto nameOf = [&](char c) -> int {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == names[0]) return 1;
    if (upper == names[1]) return -1;
    return 0;
  };
  // The end is tried before the start, and one name only is removed: in "N 41 20.5 N" the first N
  // stays and readUnsignedAngle refuses it. Taking back() and front() relies on the check for
  // empty text above.
  int sign = nameOf(text.back());
  if (sign != 0) {
    text.remove_suffix(1);
  } else if ((sign = nameOf(text.front())) != 0) {
    text.remove_prefix(1);
  } else {
    return Failure{quotedCell(original) + " has no name, " + expected};
  }
  text = trimmed(text);
  // The name already gives the sign; a '-' besides it would leave "-41 20.5 S" open to two
  // readings. The text can be empty here, when the cell held a name alone, and readUnsignedAngle
  // then refuses it.
  if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    return Failure{quotedCell(original) + " has a sign, " + expected + " and no sign"};
  Result<double> angle = readUnsignedAngle(text, original);
  if (!angle) return angle;
  // Compared before the sign is applied, so one limit serves both names. The limit itself passes:
  // 90 N is read, 90 00.1 N is not. The fault prints the limit as an int, so it must be a whole
  // number.
  if (*angle > limit)
    return Failure{quotedCell(original) + " is beyond " + std::to_string(static_cast<int>(limit)) +
                   "°, " + expected};
  return sign * *angle;
}

// True when `text` starts with the shape of a date, YYYY-MM-DD.
bool hasDateShape(std::string_view text) {
  // Looks at digits and hyphens only: "2026-02-31" has the shape although there is no such day.
  // Text may follow the ten characters.
  if (text.size() < 10) return false;
  for (std::size_t i = 0; i < 10; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if ((i == 4 || i == 7) ? text[i] != '-' : !digit) return false;
  }
  return true;
}

// A logged time in the almanac's ISO 8601 form: any run of blanks between
// the date and the clock as one T, blanks before the zone dropped, and a
// closing "UTC" or "UT" as Z. "2026-06-21  09:10:05 UTC" becomes
// "2026-06-21T09:10:05Z"; what is not a time is left for the parser to refuse.
std::string isoTimeText(std::string_view text) {
  std::string iso;
  // Words already joined. The first is the date, or the whole time when it was written with a T,
  // and is copied unchanged.
  std::size_t words = 0;
  while (!text.empty()) {
    skipBlanks(text);
    std::size_t n = 0;
    while (n < text.size() && text[n] != ' ' && text[n] != '\t') ++n;
    // Only blanks were left at the end of the text.
    if (n == 0) break;
    std::string word(text.substr(0, n));
    text.remove_prefix(n);
    // A zone may stand alone or be joined to the clock: both "09:10:05 UTC" and "09:10:05UTC" end
    // in Z. Only capitals are known.
    if (words > 0 && word.ends_with("UTC"))
      word.replace(word.size() - 3, 3, "Z");
    else if (words > 0 && word.ends_with("UT"))
      word.replace(word.size() - 2, 2, "Z");
    // The clock after a date written alone is joined to it by a T.
    if (words == 1 && iso.size() == 10 && !word.empty() && word.front() >= '0' &&
        word.front() <= '9')
      iso += 'T';
    // Words after the clock are joined with nothing between them, which is how the blank before a
    // zone goes away.
    iso += word;
    ++words;
  }
  return iso;
}

}  // namespace

std::string shortCell(std::string_view text) {
  return cutShort(text);
}

// The quotes are put on after the cut, so a long cell still has its closing quote.
std::string quotedCell(std::string_view text) {
  return "'" + shortCell(text) + "'";
}

Result<double> readAngle(std::string_view text) {
  const std::string_view original = trimmed(text);
  text = original;
  if (text.empty()) return Failure{"empty, expected " + std::string(angleForms)};
  // The sign is kept apart from the degrees and applied to the finished sum: "-34 12.3" is
  // -34.205, not -34 + 0.205. It also keeps "-0 30" at -0.5, where a sign on the degrees alone
  // would be lost.
  double sign = 1;
  if (take(text, "-")) {
    sign = -1;
  } else {
    take(text, "+");
  }
  skipBlanks(text);
  Result<double> angle = readUnsignedAngle(text, original);
  if (angle) *angle *= sign;
  return angle;
}

Result<double> readLatitude(std::string_view text) {
  static constexpr char names[2] = {'N', 'S'};
  return readNamedAngle(text, names, 90.0, "a latitude");
}

Result<double> readLongitude(std::string_view text) {
  static constexpr char names[2] = {'E', 'W'};
  return readNamedAngle(text, names, 180.0, "a longitude");
}

Result<double> readNumber(std::string_view text) {
  const std::string_view original = trimmed(text);
  if (original.empty()) return Failure{"empty, expected a number"};
  std::string_view body = original;
  // from_chars takes a leading '-' but not a '+'.
  if (body.front() == '+') body.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole cell must be used up, so "2.5x" is refused. from_chars also reads "inf" and "nan",
  // which the test for a finite value turns away.
  if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
    return Failure{quotedCell(original) + " is not a number, expected a number such as 2.5"};
  return value;
}

Result<double> readIndexErrorMin(std::string_view text) {
  const std::string_view original = trimmed(text);
  std::string_view body = original;
  const std::string expected =
      "expected minutes on or off the arc, such as 1.5 on, 2.0 off, +1.5 or -2.0";
  if (body.empty()) return Failure{"empty, " + expected};
  // 0 means that neither a sign nor a side has been seen yet.
  double sign = 0;
  if (take(body, "-")) {
    sign = -1;
  } else if (take(body, "+")) {
    sign = 1;
  }
  skipBlanks(body);
  bool point = false;
  const auto minutes = takeUnsigned(body, point);
  if (!minutes) return Failure{quotedCell(original) + " is not an index error, " + expected};
  skipBlanks(body);
  take(body, "'");
  skipBlanks(body);
  if (!body.empty()) {
    // "-1.5 on" would name two sides at once, so even a pair that agrees, such as "+1.5 on", is
    // refused.
    if (sign != 0)
      return Failure{quotedCell(original) + " has both a sign and a side, " + expected};
    if (take(body, "on")) {
      sign = 1;
    } else if (take(body, "off")) {
      sign = -1;
    }
    skipBlanks(body);
    take(body, "the arc");
    // The sign is still 0 when the text was neither side. Leftovers catch words that only begin
    // like one: "1.5 onward" leaves "ward".
    if (sign == 0 || !trimmed(body).empty())
      return Failure{quotedCell(original) + " is not an index error, " + expected};
  }
  // A bare "1.5" counts as on the arc.
  if (sign == 0) sign = 1;
  // The size is tested without its side, and 30 itself passes.
  if (*minutes > 30.0)
    return Failure{quotedCell(original) + " is beyond 30', expected an index error of at most 30'"};
  return sign * *minutes;
}

namespace {

// A date and time read by the almanac's ISO 8601 parser; `scale` names the
// clock it was read from in a fault ("UTC", "zone time", "watch time").
Result<almanac::UtcSeconds> readClockTime(std::string_view text, const std::string& scale) {
  const std::string_view original = trimmed(text);
  const std::string expected = "expected a " + scale +
                               " date and time such as 2026-06-21 09:10:05" +
                               (scale == "UTC" ? " or 2026-06-21T09:10:05Z" : "");
  if (original.empty()) return Failure{"empty, " + expected};
  const std::string iso = isoTimeText(original);
  // The parser decides alone; the tests after a refusal only choose the words of the fault, from
  // the most telling to the most general.
  const Result<almanac::UtcDateTime> reading = almanac::parseUtcTime(iso);
  if (!reading) {
    // Index 11 lies past the date's own hyphens and the T, so a sign from there on belongs to a
    // zone offset. For a text shorter than that the search finds nothing.
    if (iso.find_first_of("+-", 11) != std::string::npos)
      return Failure{quotedCell(original) + " has a zone offset, expected the time in " + scale +
                     (scale == "UTC" ? "" : " with the zone as its own setting or cell")};
    // hasDateShape also makes sure that there are ten characters to hand to parseUtcDate.
    if (hasDateShape(iso) && !almanac::parseUtcDate(std::string_view(iso).substr(0, 10)))
      return Failure{quotedCell(original) + " has no such date, " + expected};
    return Failure{quotedCell(original) + " is not a time, " + expected};
  }
  const almanac::UtcDateTime& t = *reading;
  // The log counts UTC seconds as a clock shows them, without leap seconds,
  // so a sight cannot be taken inside one.
  if (t.second >= 60.0)
    return Failure{quotedCell(original) +
                   " is inside a leap second, expected a time from 00:00:00 to 23:59:59.9"};
  // The instant is made only to learn whether the almanac covers it, and is then dropped. Zone and
  // watch times are tested here as if they were UTC, before any zone or watch error is applied.
  if (const Result<almanac::Instant> instant = almanac::makeInstant(t); !instant)
    return Failure{quotedCell(original) + " is outside the almanac, expected " + instant.reason()};
  return almanac::utcSecondsOf(t);
}

}  // namespace

Result<almanac::UtcSeconds> readUtcTime(std::string_view text) {
  return readClockTime(text, "UTC");
}

Result<almanac::UtcSeconds> readZoneTime(std::string_view text) {
  return readClockTime(text, "zone time");
}

Result<almanac::UtcSeconds> readWatchTime(std::string_view text) {
  return readClockTime(text, "watch time");
}

Result<double> readZoneHours(std::string_view text) {
  const std::string_view original = trimmed(text);
  const std::string expected =
      "expected a zone description ZD in hours, with ZT + ZD = UT: +5 west of Greenwich, -10 "
      "east, 0, or hours and minutes such as -5:30";
  if (original.empty()) return Failure{"empty, " + expected};
  std::string_view body = original;
  // Noted before the sign is taken off, since the check that a sign was written comes last.
  const bool signed_ = body.front() == '+' || body.front() == '-';
  const double sign = take(body, "-") ? -1 : 1;
  take(body, "+");
  bool point = false;
  const auto hours = takeUnsigned(body, point);
  // A point is refused, as parts of an hour are written in minutes: "-5:30", not "-5.5".
  if (!hours || point)
    return Failure{quotedCell(original) + " is not a zone description, " + expected};
  double minutes = 0;
  if (take(body, ":")) {
    // Only whole quarters of an hour are taken as minutes.
    const auto m = takeUnsigned(body, point);
    if (!m || point || (*m != 0 && *m != 15 && *m != 30 && *m != 45))
      return Failure{quotedCell(original) + " is not a zone description, " + expected};
    minutes = *m;
  }
  take(body, "h");
  if (!trimmed(body).empty())
    return Failure{quotedCell(original) + " is not a zone description, " + expected};
  // The sign covers hours and minutes together: "-5:30" gives -(5 + 0.5) = -5.5.
  const double zd = sign * (*hours + minutes / 60.0);
  // The range is lopsided because ZD has the opposite sign to a UTC offset: UTC+14 is ZD -14, and
  // UTC-12 is ZD +12.
  if (zd < -14 || zd > 12)
    return Failure{quotedCell(original) +
                   " is out of range, expected a zone description from -14 to +12"};
  // A navigator's +5 is a clock's UTC-5, so an unsigned 5 could be meant either way. Zero needs no
  // sign.
  if (zd != 0 && !signed_)
    return Failure{
        quotedCell(original) +
        " has no sign, expected + for a zone west of Greenwich (ZT + ZD = UT) or - east"};
  return zd;
}

Result<double> readWatchErrorSec(std::string_view text) {
  const std::string_view original = trimmed(text);
  const std::string expected =
      "expected the watch's error with its side, such as 4m04s fast, 1m10s slow, 12s fast or 0";
  if (original.empty()) return Failure{"empty, " + expected};
  // No error has no side; any other form, "0s" included, must name one.
  if (original == "0") return 0.0;
  std::string_view body = original;
  double seconds = 0;
  int parts = 0;
  // The units are tried once each from large to small. "4m04s fast" passes over h, then adds 4 *
  // 60 and 4 * 1 for 244; units out of order, as in "4s 3m", leave text over and are refused.
  for (const auto& [unit, scale] :
       {std::pair<std::string_view, double>{"h", 3600}, {"m", 60}, {"s", 1}}) {
    // Each unit is tried on a copy. When the number belongs to a smaller unit, body still stands
    // before it for the next turn.
    std::string_view ahead = body;
    skipBlanks(ahead);
    bool point = false;
    const auto n = takeUnsigned(ahead, point);
    // No number ahead means that the parts are over and the side should follow.
    if (!n) break;
    skipBlanks(ahead);
    if (!take(ahead, unit)) continue;
    seconds += *n * scale;
    ++parts;
    body = ahead;
  }
  skipBlanks(body);
  double side = 0;
  if (take(body, "fast")) {
    side = 1;
  } else if (take(body, "slow")) {
    side = -1;
  }
  // All three are needed: at least one number with its unit, a side, and nothing after it.
  if (parts == 0 || side == 0 || !trimmed(body).empty())
    return Failure{quotedCell(original) + " is not a watch error, " + expected};
  if (seconds > 12 * 3600.0)
    return Failure{quotedCell(original) + " is beyond 12 hours, expected a watch error of less"};
  // 244 seconds fast gives +244, the same amount slow -244.
  return side * seconds;
}

}  // namespace tabrelix::cells
