#include "tables/page_text.h"

#include <string_view>

#include "core/line_text.h"
#include "core/screen.h"
#include "tables/table_one.h"
#include "tables/table_two.h"

namespace tabrelix {

namespace {

// A whole-degree angle in three places, then the degree sign.
LineText& degrees3(LineText& line, double degrees) {
  return line.picture("###", degrees).degree();
}

// The log columns' pictures, with or without the extra decimal.
std::string_view logPicture6(bool extra) {
  return extra ? "######.#" : "######";
}
std::string_view logPicture5(bool extra) {
  return extra ? "#####.#" : "#####";
}

// Table I heading: the t line, the column header and the unit marks.
std::vector<std::string> tableIHeading(double pageAngle, PageStyle style) {
  LineText angles;
  degrees3(angles.text("    t ="), pageAngle);
  if (style.sixthEdition) degrees3(angles.text(", "), 360 - pageAngle);
  LineText units;
  units.stop(3).degree().stop(9).degree().text("  '").stop(38).degree().stop(47).degree();
  return {angles.str(), "  L     b            A        C      Z'       L", units.str()};
}

// Table I footer (6th edition only): the two other meridian angles of the page.
std::vector<std::string> tableIFooter(double pageAngle, PageStyle style) {
  if (!style.sixthEdition) return {};
  LineText line;
  degrees3(line.text("    t = "), 180 - pageAngle);
  degrees3(line.text(", "), 180 + pageAngle);
  return {line.str()};
}

// One latitude row: L, b, A, C, Z', L, each under its header letter.
std::string tableIRow(const TableIEntry& row, bool extra) {
  LineText line;
  line.picture(" ##", row.lat).stop(6).angle(row.b, AngleStyle::tableAngle);
  line.stop(17).picture(logPicture6(extra), row.logA);
  line.stop(27).picture(logPicture5(extra), row.logC);
  line.stop(37).picture(extra ? "##.##" : "##.#", row.zPrime);
  line.stop(45).picture(" ##", row.lat);
  return line.str();
}

// Table II heading lines 1 and 2: the arrows of the downward reading, the
// degree label, Hc and Z", and (6th edition) the B figure over its rule.
void tableIIUpperLabels(std::vector<std::string>& lines, double n, bool newer,
                        const TableIIPageFigures& f) {
  LineText label;
  label.stop(3).byte(kArrowDown).text(" ").byte(kArrowLeft).stop(14);
  degrees3(label, n);
  if (newer) label.stop(45).picture("######", f.pageBFigure);
  LineText names;
  names.stop(10).text("Hc").stop(21).text("Z\" ");
  if (newer) names.stop(30).text("Corr").stop(45).text("------");
  lines.push_back(label.str());
  lines.push_back(names.str());
}

// Table II heading lines 3 and 4: degrees of Hc and Z", the D figure and the
// B step (6th edition), and the unit marks over the columns.
void tableIISideLabels(std::vector<std::string>& lines, double n, bool newer,
                       const TableIIPageFigures& f) {
  LineText degrees;
  degrees.stop(3).text("  ").byte(kArrowLeft).stop(10).picture("##", n).degree();
  degrees.stop(21).picture("##", 89 - n).degree();
  if (newer) degrees.stop(31).text("Z\"").stop(45).picture("######", f.pageDFigure);
  LineText units;
  units.text("  '");
  if (newer) units.stop(6).picture(f.pageBStep >= 10 ? "#### " : "##.# ", f.pageBStep);
  units.stop(11).text("B          D").stop(31).degree();
  if (newer) units.stop(39).text("'");
  lines.push_back(degrees.str());
  lines.push_back(units.str());
}

// Table II footer (6th edition only): the lower label and the arrows of the
// upward reading.
std::vector<std::string> tableIIFooter(double n, bool newer) {
  if (!newer) return {};
  LineText line;
  line.stop(14);
  degrees3(line, 179 - n).stop(37).byte(kArrowRight).text(" ").byte(kArrowUp);
  return {line.str()};
}

// One minute row: m, B, D, Z Corr. and (6th edition) the minutes 60 - m of
// the right-hand and upward readings.
std::string tableIIRow(const TableIIEntry& row, int m, PageStyle style) {
  LineText line;
  line.picture(" ##", m).stop(7).picture(logPicture6(style.extraDecimal), row.logB);
  line.stop(19).picture(logPicture5(style.extraDecimal), row.logD);
  line.stop(30).picture(style.extraDecimal ? "#.##" : "#.#", row.zCorr);
  if (style.sixthEdition) line.stop(38).picture("##", 60 - m);
  return line.str();
}

}  // namespace

PageText tableIPageText(double pageAngle, LatitudeRange latitudes, PageStyle style) {
  PageText page{tableIHeading(pageAngle, style), {}, tableIFooter(pageAngle, style)};
  for (int lat = latitudes.first; lat <= latitudes.last; ++lat) {
    page.rows.push_back(tableIRow(computeTableIEntry(lat, pageAngle), style.extraDecimal));
  }
  return page;
}

PageText tableIIPageText(double n, PageStyle style) {
  const TableIIPageFigures figures = computeTableIIPageFigures(n);
  PageText page;
  tableIIUpperLabels(page.heading, n, style.sixthEdition, figures);
  tableIISideLabels(page.heading, n, style.sixthEdition, figures);
  page.footer = tableIIFooter(n, style.sixthEdition);
  for (int m = 0; m <= 60; ++m) {
    page.rows.push_back(tableIIRow(computeTableIIEntry(n, m), m, style));
  }
  return page;
}

}  // namespace tabrelix
