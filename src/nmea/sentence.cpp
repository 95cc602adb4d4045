/*
 * Turns angles, times, courses, speeds and free text into sentence fields, and wraps a finished
 * body in its frame. Both angle functions go through angleFields, and the time and date through
 * hundredthsOf, so each value is rounded before it is split into digits. The caller joins the
 * fields with commas and calls framed last, since the checksum covers the body exactly as sent.
 */
#include "nmea/sentence.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/angles.h"

namespace tabrelix::nmea {

namespace {

// |deg| as degrees (`degreeDigits` wide) and minutes to 0.0001', then the
// hemisphere's letter: `positive` for a value that rounds to 0 or more.
std::string angleFields(double deg, int degreeDigits, char positive, char negative) {
  const DegreesAndMinutes dm = splitDegreesMinutes(deg, 4);
  const long steps = std::lround(dm.minuteSteps);
  // An angle just below zero can round to 0°00.0000'; it then takes the positive letter, so the
  // equator never reads as S.
  const bool isZero = dm.degrees == 0 && steps == 0;
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld%02ld.%04ld,%c", degreeDigits, std::lround(dm.degrees),
                steps / 10000, steps % 10000, deg < 0 && !isZero ? negative : positive);
  return text;
}

// A UTC time rounded to the hundredth: its calendar whole second, and the hundredths.
struct HundredthsTime {
  almanac::UtcDateTime whole;
  long hundredths = 0;
};

HundredthsTime hundredthsOf(almanac::UtcSeconds sec) {
  // Rounding comes before the split so that a carry reaches the date: 86399.999 s becomes 8640000
  // hundredths, hence second 86400 and 0 hundredths. The floor keeps hundredths in 0 to 99 before
  // the epoch too: -0.25 s gives second -1 and 75.
  const double total = std::round(sec * 100.0);
  const double wholeSec = std::floor(total / 100.0);
  return {almanac::utcDateTimeAt(wholeSec), std::lround(total - wholeSec * 100.0)};
}

}  // namespace

std::string checksumOf(std::string_view body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char text[3];
  std::snprintf(text, sizeof text, "%02X", sum & 0xFFu);
  return text;
}

std::string framed(std::string_view body) {
  return "$" + std::string(body) + "*" + checksumOf(body) + "\r\n";
}

std::string latitudeFields(double latDeg) {
  return angleFields(latDeg, 2, 'N', 'S');
}

std::string longitudeFields(double lonDeg) {
  double lon = normalizedLongitudeDeg(lonDeg);
  // Half a step of 0.0001' is 0.5/600000 of a degree.
  if (lon >= 180 - 0.5 / 600000.0) lon = -180;  // would round to 18000.0000,E
  return angleFields(lon, 3, 'E', 'W');
}

std::string timeField(almanac::UtcSeconds sec) {
  const HundredthsTime t = hundredthsOf(sec);
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d.%02ld", t.whole.hour, t.whole.minute,
                static_cast<int>(t.whole.second), t.hundredths);
  return text;
}

std::string dateField(almanac::UtcSeconds sec) {
  const HundredthsTime t = hundredthsOf(sec);
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", t.whole.day, t.whole.month, t.whole.year % 100);
  return text;
}

std::string courseField(double courseDeg) {
  double tenths = std::round(normalizedDeg(courseDeg) * 10.0);
  // 359.97 rounds to 3600 tenths, which must read 0.0, not 360.0.
  if (tenths >= 3600) tenths = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  return text;
}

std::string speedField(double speedKn) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::round(std::max(speedKn, 0.0) * 10.0) / 10.0);
  return text;
}

std::string textField(std::string_view text, std::size_t longest) {
  std::string out;
  // The cut counts bytes, and each byte gives one character: a two-byte UTF-8 letter becomes two
  // spaces.
  for (const char c : text.substr(0, longest)) {
    const auto b = static_cast<unsigned char>(c);
    const bool reserved = b < 0x20 || b >= 0x7F || c == '$' || c == '*' || c == ',' || c == '!' ||
                          c == '\\' || c == '^' || c == '~';
    out += reserved ? ' ' : c;
  }
  return out;
}

}  // namespace tabrelix::nmea
