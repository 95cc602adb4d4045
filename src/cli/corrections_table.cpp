/*
 * Formats the corrections table as text of fixed column widths. A caller gets the widths from
 * correctionsColumns and must give the same ones to the heading and to every row, or the columns
 * will not line up; horizonNote supplies the line below.
 */
#include "cli/corrections_table.h"

#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli {

CorrectionsColumns correctionsColumns(
    std::size_t timeWidth, const std::optional<tabrelix::ship::HorizonSetting>& horizon) {
  // With no horizon setting the ordinary width of 8 is used.
  const bool artificial = horizon && horizon->horizon == tabrelix::ship::Horizon::artificial;
  return {timeWidth, artificial ? std::size_t{9} : std::size_t{8}};
}

std::string correctionsHeading(const CorrectionsColumns& columns) {
  return padRight("body", 12) + padRight("UTC", columns.timeWidth + 1) +
         padLeft("Hs", columns.hsWidth) + padLeft("IC", 6) + padLeft("dip", 6) +
         padLeft("refr", 6) + padLeft("SD", 6) + padLeft("PA", 6) + padLeft("Ho", 9) + "\n";
}

void appendCorrectionsRow(std::string& row, std::string_view body, std::string_view when,
                          const CorrectionsColumns& columns, std::optional<double> hsDeg,
                          const tabrelix::ship::CorrectionValues& c) {
  // Eleven plus the explicit space make the heading's 12, and a name that fills its column still
  // stands clear of the time.
  appendPadRight(row, body, 11);
  row += ' ';
  appendPadRight(row, when, columns.timeWidth);
  row += ' ';
  if (!hsDeg) {
    appendPadLeft(row, "Ho given", columns.hsWidth);
    // Thirty spaces stand for the five correction columns of six, keeping Ho under its heading.
    row += std::string(30, ' ');
  } else {
    appendPadLeft(row, degreesMinutes(*hsDeg), columns.hsWidth);
    // This order must match the heading's: IC, dip, refr, SD, PA.
    for (const double minutes :
         {c.indexCorrectionMin, c.dipMin, c.refractionMin, c.semiDiameterMin, c.parallaxMin})
      appendPadLeft(row, fixed(minutes, 1, true), 6);
  }
  appendPadLeft(row, degreesMinutes(c.hoDeg), 9);
  row += '\n';
}

std::string horizonNote(const tabrelix::ship::HorizonSetting& horizon) {
  switch (horizon.horizon) {
    case tabrelix::ship::Horizon::artificial:
      return "(an artificial horizon: each Ha is (Hs + IC) / 2, and no dip is taken)\n";
    case tabrelix::ship::Horizon::shortHorizon:
      return "(a short horizon " + fixed(horizon.shortHorizonNm, 2) +
             " NM off: dip 0.4156' D + 1.856' h/D, h the eye in metres)\n";
    case tabrelix::ship::Horizon::sea:
      break;
  }
  return {};
}

}  // namespace tabrelix::cli
