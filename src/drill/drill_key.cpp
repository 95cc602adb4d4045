#include "drill/drill_key.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cells/log_values.h"
#include "ship/local_frame.h"

namespace tabrelix::drill {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A decimal number of degrees within [-limit, limit], the whole cell.
std::optional<double> degreesCell(std::string_view cell, double limit) {
  cell = trimmed(cell);
  double value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(value) ||
      std::fabs(value) > limit)
    return std::nullopt;
  return value;
}

}  // namespace

std::string truthLine(const KeyTruth& truth) {
  char text[96];
  std::snprintf(text, sizeof text, "truth,%s,%.7f,%.7f\n",
                almanac::formatUtcText(truth.fixTimeSec).c_str(), truth.position.latDeg,
                truth.position.lonDeg);
  return text;
}

Result<KeyTruth> readKeyTruth(std::string_view keyText) {
  int lineNumber = 0;
  while (!keyText.empty()) {
    const std::size_t end = keyText.find('\n');
    const std::string_view line = trimmed(keyText.substr(0, end));
    keyText = end == std::string_view::npos ? std::string_view{} : keyText.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::string_view expected = "expected truth,YYYY-MM-DD HH:MM:SS,LAT,LON";
    if (line.substr(0, 6) != "truth,")
      return Failure{where + "not a drill key's line, " + std::string(expected)};
    std::string_view rest = line.substr(6);
    std::string_view cells[3];
    for (int i = 0; i < 2; ++i) {
      const std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos) return Failure{where + std::string(expected)};
      cells[i] = rest.substr(0, comma);
      rest = rest.substr(comma + 1);
    }
    cells[2] = rest;
    const auto time = cells::readUtcTime(trimmed(cells[0]));
    const auto lat = degreesCell(cells[1], 90);
    const auto lon = degreesCell(cells[2], 180);
    if (!time || !lat || !lon) return Failure{where + std::string(expected)};
    return KeyTruth{*time, {*lat, *lon}};
  }
  return Failure{"no truth line, " + std::string("expected truth,YYYY-MM-DD HH:MM:SS,LAT,LON")};
}

Grade gradeFix(const ship::GeoPoint& truth, const ship::GeoPoint& fix, double passNm) {
  const ship::OffsetNm offset = ship::LocalFrame(truth).offsetOf(fix);
  Grade grade;
  grade.distanceNm = ship::distanceNm(offset);
  grade.bearingDeg = grade.distanceNm > 0 ? ship::bearingDeg(offset) : 0;
  grade.passed = grade.distanceNm <= passNm;
  return grade;
}

}  // namespace tabrelix::drill
