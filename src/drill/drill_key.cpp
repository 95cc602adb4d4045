/*
 * Writes a drill's answer key as lines of comma-separated cells, reads such a key back, and
 * measures a fix against the true position. keyLines and readKeyTruth are a pair: the words, the
 * order of the cells and the numbering of the sights must stay the same in both. The reader goes
 * line by line and stops at the first one it cannot accept, returning a Failure that gives its
 * number. gradeFix needs no key text, only the two positions and the distance allowed.
 */
#include "drill/drill_key.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cells/log_values.h"
#include "ship/local_frame.h"

namespace tabrelix::drill {

namespace {

// These repeat the cell order that the reader checks, so a change to a line's cells has to be made
// here too.
constexpr std::string_view truthExpected = "expected truth,YYYY-MM-DD HH:MM:SS,LAT,LON";
constexpr std::string_view runExpected = "expected run,COURSE,SPEED (degrees, knots)";
constexpr std::string_view sightExpected = "expected sight,N,BODY,YYYY-MM-DD HH:MM:SS,HO,GHA,DEC";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return is dropped so that a key with Windows line ends reads the same.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A decimal number within [lo, hi], the whole cell.
std::optional<double> numberCell(std::string_view cell, double lo, double hi) {
  cell = trimmed(cell);
  double value = 0;
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The number must fill the cell, so "12x" is refused. from_chars also accepts "nan" and "inf",
  // and a NaN would slip past both range comparisons, hence isfinite.
  if (error != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(value) ||
      value < lo || value > hi)
    return std::nullopt;
  return value;
}

// The cells of a line after its word, split at commas.
std::vector<std::string_view> cellsOf(std::string_view rest) {
  // There is one cell more than there are commas, so empty text gives one empty cell and a
  // trailing comma adds one; the reader's counts rely on this. The cells are views into the
  // caller's text, not copies.
  std::vector<std::string_view> cells;
  while (true) {
    const std::size_t comma = rest.find(',');
    cells.push_back(trimmed(rest.substr(0, comma)));
    if (comma == std::string_view::npos) return cells;
    rest = rest.substr(comma + 1);
  }
}

// A number to seven places, as the key writes its degrees.
std::string seven(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.7f", value);
  return text;
}

}  // namespace

std::string keyLines(const KeyTruth& key) {
  std::string t = "truth," + almanac::formatUtcText(key.fixTimeSec) + "," +
                  seven(key.position.latDeg) + "," + seven(key.position.lonDeg) + "\n";
  // The run line is written only when both values are set.
  if (key.courseDeg && key.speedKn)
    t += "run," + seven(*key.courseDeg) + "," + seven(*key.speedKn) + "\n";
  for (std::size_t i = 0; i < key.sights.size(); ++i) {
    const KeySight& s = key.sights[i];
    // Sights are numbered from 1, as the reader demands. The body is written as it stands, so it
    // must hold no comma: the reader would count a seventh cell and refuse the line.
    t += "sight," + std::to_string(i + 1) + "," + s.body + "," + almanac::formatUtcText(s.timeSec) +
         "," + seven(s.hoDeg) + "," + seven(s.ghaDeg) + "," + seven(s.decDeg) + "\n";
  }
  return t;
}

Result<KeyTruth> readKeyTruth(std::string_view keyText) {
  KeyTruth key;
  bool truthRead = false;
  int lineNumber = 0;
  while (!keyText.empty()) {
    const std::size_t end = keyText.find('\n');
    const std::string_view line = trimmed(keyText.substr(0, end));
    keyText = end == std::string_view::npos ? std::string_view{} : keyText.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the number in a message matches the
    // one an editor shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t comma = line.find(',');
    const std::string_view word = line.substr(0, comma);
    const std::vector<std::string_view> cells =
        cellsOf(comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1));
    if (word == "truth") {
      if (truthRead) return Failure{where + "a second truth line, expected one"};
      if (cells.size() != 3) return Failure{where + std::string(truthExpected)};
      const auto time = cells::readUtcTime(cells[0]);
      const auto lat = numberCell(cells[1], -90, 90);
      const auto lon = numberCell(cells[2], -180, 180);
      if (!time || !lat || !lon) return Failure{where + std::string(truthExpected)};
      key.fixTimeSec = *time;
      key.position = {*lat, *lon};
      truthRead = true;
    } else if (word == "run") {
      // The course doubles as the mark that a run line was read; it is set together with the
      // speed, so a key has both or neither.
      if (key.courseDeg) return Failure{where + "a second run line, expected one"};
      if (cells.size() != 2) return Failure{where + std::string(runExpected)};
      const auto course = numberCell(cells[0], 0, 360);
      const auto speed = numberCell(cells[1], 0, 100);
      if (!course || !speed) return Failure{where + std::string(runExpected)};
      key.courseDeg = *course;
      key.speedKn = *speed;
    } else if (word == "sight") {
      if (cells.size() != 6) return Failure{where + std::string(sightExpected)};
      const auto n = numberCell(cells[0], 1, 100);
      // Sights must come as 1, 2, 3 and so on without gaps. The exact comparison is sound for
      // whole numbers this small and refuses 1.5. The range allows at most 100 sights.
      if (!n || *n != static_cast<double>(key.sights.size() + 1))
        return Failure{where + "sight " + std::string(cells[0]) + " out of turn, expected sight " +
                       std::to_string(key.sights.size() + 1)};
      const auto time = cells::readUtcTime(cells[2]);
      const auto ho = numberCell(cells[3], -90, 180);
      const auto gha = numberCell(cells[4], 0, 360);
      const auto dec = numberCell(cells[5], -90, 90);
      if (cells[1].empty() || !time || !ho || !gha || !dec)
        return Failure{where + std::string(sightExpected)};
      key.sights.push_back({std::string(cells[1]), *time, *ho, *gha, *dec});
    } else {
      return Failure{where + "not a drill key's line, " + std::string(truthExpected)};
    }
  }
  // The truth line may stand anywhere among the others, so its absence is known only here; an
  // empty key ends here too.
  if (!truthRead) return Failure{"no truth line, " + std::string(truthExpected)};
  return key;
}

Grade gradeFix(const ship::GeoPoint& truth, const ship::GeoPoint& fix, double passNm) {
  const ship::OffsetNm offset = ship::LocalFrame(truth).offsetOf(fix);
  Grade grade;
  grade.distanceNm = ship::distanceNm(offset);
  // A fix exactly on the truth has no direction, so its bearing is set to 0.
  grade.bearingDeg = grade.distanceNm > 0 ? ship::bearingDeg(offset) : 0;
  // The limit itself passes: 2.0 miles off with passNm 2.0 is a pass.
  grade.passed = grade.distanceNm <= passNm;
  return grade;
}

}  // namespace tabrelix::drill
