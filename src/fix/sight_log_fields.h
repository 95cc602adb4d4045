#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "ship/altitude_corrections.h"

// The names a sight log's settings and columns go by, with their units and
// ranges, and the reading of a value written under one of them into the
// log's own unit. Read by the sight log's reader alone.
namespace tabrelix::fix::log_fields {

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
  note,
  // The notebook's columns and settings: Ho for Hs, a printed almanac's own
  // figures, the AP of the navigator's choice, times as logged and the fix time.
  ho,
  gha,
  dec,
  sha,
  ghaAries,
  hp,
  sd,
  apLat,
  apLon,
  timeZone,
  timeWatch,
  zone,
  watchError,
  watchKeeps,
  fixTime,
  fixZone,
  singlePass,
  drZone,
  kind,
  horizon,  // a setting: -1 artificial, 0 sea, D > 0 a short horizon D NM off
  count     // not a field: the number of them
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
inline constexpr std::array<FieldName, 42> fieldNames{{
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
    {"ho", Field::ho, false, true},
    {"gha", Field::gha, false, true, 1, 0, 0, 360, "°"},
    {"dec", Field::dec, false, true},
    {"sha", Field::sha, false, true, 1, 0, 0, 360, "°"},
    {"gha_aries", Field::ghaAries, false, true, 1, 0, 0, 360, "°"},
    {"hp", Field::hp, false, true, 1, 0, 0, 62, "'"},
    {"hp_min", Field::hp, false, true, 1, 0, 0, 62, "'"},
    {"sd", Field::sd, false, true, 1, 0, 0, 17, "'"},
    {"sd_min", Field::sd, false, true, 1, 0, 0, 17, "'"},
    {"ap_lat", Field::apLat, false, true},
    {"ap_lon", Field::apLon, false, true},
    {"time_zt", Field::timeZone, false, true},
    {"time_watch", Field::timeWatch, false, true},
    {"zone", Field::zone, true, true},
    {"watch_error", Field::watchError, true, true},
    {"watch_keeps", Field::watchKeeps, true, false},
    {"fix_time", Field::fixTime, true, false},
    {"fix_zt", Field::fixZone, true, false},
    {"single_pass", Field::singlePass, true, false},
    {"dr_zt", Field::drZone, true, false},
    {"kind", Field::kind, false, true},
    {"horizon", Field::horizon, true, false},
}};

inline constexpr std::size_t fieldCount = static_cast<std::size_t>(Field::count);

// `text` in lower case (ASCII letters only).
std::string lowerCase(std::string_view text);

// The name table entry for `name` (in any case, as a spreadsheet may write
// a heading), or nullptr.
const FieldName* findField(std::string_view name);

// A limb from "lower", "upper", "centre", "center" or their first letters,
// in any case; empty is the centre.
std::optional<ship::Limb> readLimb(std::string_view text);

// Reads a numeric value of `name` (a setting or a column) into the log's
// unit; an hs under an artificial horizon (`artificialHorizon`) in its
// range, 0° to ship::artificialHorizonHsLimitDeg.
Result<double> readFieldValue(const FieldName& name, std::string_view text,
                              bool artificialHorizon = false);

}  // namespace tabrelix::fix::log_fields
