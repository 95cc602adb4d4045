/*
 * Turns the text of a sight log's settings and columns into numbers in the log's own units. A name
 * is matched in lower case against the header's table, and the entry findField returns tells
 * readFieldValue which reader, range and scale apply. Limbs go through readLimb instead, since
 * they give an enum and not a number. Nothing is kept between calls, and text that cannot be read
 * comes back as a Failure or an empty result.
 */
#include "fix/sight_log_fields.h"

#include "cells/log_cells.h"
#include "cells/log_values.h"

namespace tabrelix::fix::log_fields {

namespace {

// A figure for a message: "1000" or "23.6".
std::string figure(double x) {
  // std::to_string writes six decimals, so 23.6 arrives as "23.600000" and 1000 as "1000.000000".
  // The stripping stops at the point, which keeps the zeros of 1000 itself.
  std::string s = std::to_string(x);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The value of a setting written as a word: watch_keeps (utc 0, zone 1)
// and single_pass (no 0, yes 1).
Result<double> readWord(const FieldName& name, std::string_view text) {
  const std::string word = lowerCase(text);
  if (name.field == Field::watchKeeps) {
    if (word == "utc" || word == "gmt" || word == "ut") return 0.0;
    if (word == "zone" || word == "zt" || word == "zone time") return 1.0;
    return Failure{cells::quotedCell(text) +
                   " is not a time the watch keeps, expected utc or zone"};
  }
  // Any field but watchKeeps ends up here, so a new word setting needs its own branch above.
  if (word == "yes" || word == "on" || word == "true") return 1.0;
  if (word == "no" || word == "off" || word == "false") return 0.0;
  return Failure{cells::quotedCell(text) + " is not yes or no, expected yes or no"};
}

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // Bytes outside A to Z pass unchanged, so a UTF-8 character in a cell stays whole whatever the
  // locale.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

const FieldName* findField(std::string_view name) {
  const std::string lower = lowerCase(name);
  // Only the name sought is lowered, so the table's names must be in lower case to be found. The
  // pointer is into the constant table and stays valid.
  for (const FieldName& f : fieldNames)
    if (f.name == lower) return &f;
  return nullptr;
}

std::optional<ship::Limb> readLimb(std::string_view text) {
  const std::string lower = lowerCase(text);
  if (lower == "lower" || lower == "l" || lower == "ll") return ship::Limb::lower;
  if (lower == "upper" || lower == "u" || lower == "ul") return ship::Limb::upper;
  if (lower.empty() || lower == "centre" || lower == "center" || lower == "c")
    return ship::Limb::centre;
  return std::nullopt;
}

Result<double> readFieldValue(const FieldName& name, std::string_view text,
                              bool artificialHorizon) {
  // The cases that return from the switch skip the range check and the scaling below: a range or
  // scale in their table entries would have no effect.
  switch (name.field) {
    case Field::drLat:
      return cells::readLatitude(text);
    case Field::drLon:
      return cells::readLongitude(text);
    case Field::drTime:
    case Field::time:
      return cells::readUtcTime(text);
    case Field::indexError:
      return cells::readIndexErrorMin(text);
    case Field::dec:
    case Field::apLat:
      return cells::readLatitude(text);
    case Field::apLon:
      return cells::readLongitude(text);
    case Field::timeZone:
    case Field::fixZone:
    case Field::drZone:
      return cells::readZoneTime(text);
    case Field::timeWatch:
      return cells::readWatchTime(text);
    case Field::fixTime:
      return cells::readUtcTime(text);
    case Field::zone:
      return cells::readZoneHours(text);
    case Field::watchError:
      return cells::readWatchErrorSec(text);
    case Field::watchKeeps:
    case Field::singlePass:
      return readWord(name, text);
    case Field::horizon: {
      const auto h = ship::readHorizon(text);
      if (!h) return Failure{h.reason()};
      return h->horizon == ship::Horizon::artificial ? -1.0
             : h->horizon == ship::Horizon::sea      ? 0.0
                                                     : h->shortHorizonNm;
    }
    default:
      break;
  }
  const bool angle = name.field == Field::hs || name.field == Field::ho ||
                     name.field == Field::course || name.field == Field::bearing ||
                     name.field == Field::gha || name.field == Field::sha ||
                     name.field == Field::ghaAries;
  const Result<double> r = angle ? cells::readAngle(text) : cells::readNumber(text);
  if (!r) return r;
  double value = *r;
  // Hs and Ho have no range in the table, because that of Hs depends on the horizon. Ho keeps the
  // ordinary limits even under an artificial one.
  if (name.field == Field::hs && artificialHorizon) {
    if (value < 0.0 || value > ship::artificialHorizonHsLimitDeg)
      return Failure{cells::quotedCell(text) +
                     " is out of range, expected a sextant altitude from 0° to 180° with an "
                     "artificial horizon (twice the body's altitude)"};
  } else if ((name.field == Field::hs || name.field == Field::ho) &&
             (value < -5.0 || value > 90.0)) {
    return Failure{cells::quotedCell(text) + " is out of range, expected " +
                   (name.field == Field::hs ? "a sextant" : "an observed") +
                   " altitude from -5° to 90°"};
  }
  if (name.field == Field::gha || name.field == Field::sha || name.field == Field::ghaAries)
    if (value == 360.0) value = 0;
  // Checked before scaling, in the unit written, with both ends allowed: eye_ft takes 3300 feet,
  // not metres.
  if (name.low != name.high && (value < name.low || value > name.high))
    return Failure{cells::quotedCell(text) + " is out of range, expected " + figure(name.low) +
                   " to " + figure(name.high) + std::string(name.unit)};
  if (name.field == Field::course && value == 360.0) value = 0;
  // Minutes of arc divided, not multiplied by a sixtieth, so that a figure
  // copied from the almanac's minutes gives back its degrees to the bit.
  if (name.field == Field::hp || name.field == Field::sd) return value / 60.0;
  // For temp_f, 50 gives 50 * 5/9 - 32 * 5/9 = 10 °C; for eye_ft, 10 gives 3.048 m.
  return value * name.scale + name.offset;
}

}  // namespace tabrelix::fix::log_fields
