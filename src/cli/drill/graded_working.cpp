/*
 * Turns the text of a student's filled-in working into the line of position it draws, paired with
 * the right line to grade it against. The text is parsed and refused at its first fault; the Body,
 * Date and Time rows then pick the sight out of the key, and the AP, Zn and intercept rows give
 * the line. The right line is worked last, since it starts from the student's own AP and the key's
 * Ho, GHA and Dec. Each step hands back a Failure with its reason, and the outermost one puts the
 * working's name before it.
 */
#include "cli/drill/graded_working.h"

#include <algorithm>
#include <string>

#include "cells/log_values.h"
#include "cli/drill/drill_sheet.h"
#include "tutor/marking.h"
#include "tutor/working.h"

namespace tabrelix::cli::drill {

namespace {

using tabrelix::tutor::Row;
using tabrelix::tutor::rowLabel;
using tabrelix::tutor::RowName;

// The fault of a row left out that the line needs, and why.
Failure missing(RowName name, std::string_view needed) {
  return Failure{"no " + std::string(rowLabel(name)) + " row: " + std::string(needed)};
}

// A row's signed value: a latitude S or a longitude W negative, an
// intercept Away negative.
double signedValue(const Row& row) {
  // A T, N or E leaves the number positive, as does a row with no name letter: 12 30.0 S gives
  // -12.5, and 4.0 A gives -4.0.
  const char n = row.value.name;
  return n == 'S' || n == 'W' || n == 'A' ? -row.value.number : row.value.number;
}

// The key's right working of `sight` from the tables' AP nearest `ap`: the
// very rows the key writes (tutor's workedRows), read back.
Result<tabrelix::drill::RightLine> rightLineFrom(const tabrelix::drill::KeySight& sight,
                                                 const tabrelix::ship::GeoPoint& ap) {
  // The givens go through text, so the AP enters the reduction rounded to a tenth of a minute, as
  // a working writes it. No almanac lookup is passed: Ho, GHA and Dec are already among the
  // givens.
  const auto rows = tabrelix::tutor::workedRows(
      tabrelix::tutor::readWorking(reductionGivens(ap, sight.hoDeg, sight.ghaDeg, sight.decDeg)));
  if (!rows) return Failure{"the key's sight has no reduction by the tables: " + rows.reason()};
  std::string text;
  for (const auto& [name, value] : *rows) text += tabrelix::tutor::workingLine(name, value) + "\n";
  const tabrelix::tutor::Working worked = tabrelix::tutor::readWorking(text);
  const Row* lat = worked.find(RowName::apLat);
  const Row* lon = worked.find(RowName::apLon);
  const Row* hc = worked.find(RowName::hc);
  const Row* zn = worked.find(RowName::zn);
  const Row* intercept = worked.find(RowName::intercept);
  // An intercept of nothing is written with no T or A, which no row reads.
  const bool none = std::any_of(rows->begin(), rows->end(), [](const auto& r) {
    // The match is on the exact text "0.0", so it holds only while the reduction writes a zero
    // intercept that way.
    return r.first == RowName::intercept && r.second == "0.0";
  });
  // A missing intercept row is let through only for that zero; otherwise it would pass for a line
  // through the AP.
  if (!lat || !lon || !hc || !zn || (!intercept && !none))
    return Failure{"the key's sight has no whole reduction by the tables"};
  return tabrelix::drill::RightLine{{signedValue(*lat), signedValue(*lon)},
                                    hc->value.number,
                                    zn->value.number,
                                    intercept ? signedValue(*intercept) : 0.0};
}

// The line of a working read without a fault, or the row it lacks.
Result<tabrelix::drill::StudentLine> lineOfRows(const tabrelix::tutor::Working& working,
                                                const tabrelix::drill::KeyTruth& key) {
  constexpr std::string_view naming =
      "the sight is named by the Body, Date and Time rows of its blank working";
  // These three come first because without them no sight of the key can be looked up, and the
  // lookups below use the found rows unchecked.
  for (RowName given : {RowName::body, RowName::date, RowName::time})
    if (!working.find(given)) return missing(given, naming);
  // The two rows are joined by a space into one time, such as "2026-06-22 05:13:20".
  const auto at = cells::readUtcTime(working.find(RowName::date)->value.text + " " +
                                     working.find(RowName::time)->value.text);
  if (!at) return Failure{"the Date and Time rows are no time of a sight: " + at.reason()};
  // What comes back is the sight's index in key.sights, used again below to fetch its figures.
  const auto sight = tabrelix::drill::sightOf(key, working.find(RowName::body)->value.text, *at);
  if (!sight) return Failure{sight.reason()};

  constexpr std::string_view drawn = "a line of position is drawn from its AP along its Zn";
  const Row* apLat = working.find(RowName::apLat);
  const Row* apLon = working.find(RowName::apLon);
  const Row* zn = working.find(RowName::zn);
  if (!apLat) return missing(RowName::apLat, drawn);
  if (!apLon) return missing(RowName::apLon, drawn);
  if (!zn) return missing(RowName::zn, drawn);
  tabrelix::drill::StudentLine line;
  line.sight = *sight;
  line.ap = {signedValue(*apLat), signedValue(*apLon)};
  line.znDeg = zn->value.number;
  // Ho and Hc are optional: a row left out leaves its field unset, which the intercept's fallback
  // tests.
  if (const Row* ho = working.find(RowName::ho)) line.hoDeg = ho->value.number;
  if (const Row* hc = working.find(RowName::hc)) line.hcDeg = hc->value.number;
  // A written intercept is taken before Ho less Hc, even when all three rows are there.
  if (const Row* intercept = working.find(RowName::intercept)) {
    line.interceptNm = signedValue(*intercept);
  } else if (line.hoDeg && line.hcDeg) {
    // Ho 36 09.0 and Hc 36 05.0 give 4.0, towards the body; a smaller Ho gives a negative figure,
    // the same sign as a written A.
    line.interceptNm = (*line.hoDeg - *line.hcDeg) * 60;  // a minute of arc is a mile
  } else {
    return missing(RowName::intercept,
                   "the line lies the intercept from its AP (or write Ho and Hc)");
  }
  const auto right = rightLineFrom(key.sights[line.sight], line.ap);
  if (!right) return Failure{right.reason()};
  line.right = *right;
  return line;
}

}  // namespace

Result<tabrelix::drill::StudentLine> studentLineOf(std::string_view workingText,
                                                   const tabrelix::drill::KeyTruth& key,
                                                   std::string_view name) {
  const tabrelix::tutor::Working working = tabrelix::tutor::readWorking(workingText);
  // Only the first fault is told, with its line number; past this point the rows are taken as read
  // without a fault.
  if (!working.faults.empty())
    return Failure{std::string(name) + ":" + std::to_string(working.faults.front().line) + ": " +
                   working.faults.front().message};
  const auto line = lineOfRows(working, key);
  // These reasons concern the working as a whole, so the name stands without a line number.
  if (!line) return Failure{std::string(name) + ": " + line.reason()};
  return line;
}

}  // namespace tabrelix::cli::drill
