/*
 * Writes an AccuracyReport as CSV rows that share one set of columns. Each row function starts
 * from emptyRow, fills the fields that apply to its kind by column index, and passes the row to
 * joined. Band rows come from the summaries in the report, while total, guard, check and worst
 * rows read the sweep it points to, so that sweep must still be alive. formatCsv puts the header
 * first and then groups the rows by kind, with interpolation off before on.
 */
#include <string>
#include <vector>

#include "accuracy/report.h"
#include "accuracy/report_format.h"
#include "core/numeric.h"

// The report as one CSV table. Every figure is written in full (the shortest
// decimal that reads back as the measured double); a field that does not
// apply to a row is empty.
namespace tabrelix::accuracy {

namespace {

// The columns, in order.
enum Column {
  // These values index both Row and kColumnNames, so a new column must go in at the same place in
  // both lists.
  kKind,
  kInterpolation,
  kName,
  kGridTriangles,
  kTriangles,
  kHorizonTriangles,
  kZnTriangles,
  kHcRms,
  kHcP95,
  kHcMax,
  kZnRms,
  kZnP95,
  kZnMax,
  kRank,
  kLatDeg,
  kLatName,
  kLonDeg,
  kLonName,
  kDecDeg,
  kDecName,
  kGhaDeg,
  kExactHc,
  kTableHc,
  kHcError,
  kExactZn,
  kTableZn,
  kZnError,
  // Stays last, so that its value is the number of columns before it, now 27.
  kColumnCount
};

// A missing name would still compile and leave a null pointer at the end of the array, which
// csvHeader would then read.
const char* const kColumnNames[kColumnCount] = {
    "kind",           "interpolation", "name",
    "grid_triangles", "triangles",     "horizon_triangles",
    "zn_triangles",   "hc_rms_arcmin", "hc_p95_arcmin",
    "hc_max_arcmin",  "zn_rms_deg",    "zn_p95_deg",
    "zn_max_deg",     "rank",          "lat_deg",
    "lat_name",       "lon_deg",       "lon_name",
    "dec_deg",        "dec_name",      "gha_deg",
    "exact_hc_deg",   "table_hc_deg",  "hc_error_arcmin",
    "exact_zn_deg",   "table_zn_deg",  "zn_error_deg"};

using Row = std::vector<std::string>;

Row emptyRow(const std::string& kind, int setting) {
  // Every row has its full width from the start, so a field left unset still keeps its place
  // between the commas.
  Row row(kColumnCount);
  row[kKind] = kind;
  row[kInterpolation] = setting == 0 ? "off" : "on";
  return row;
}

// Fields joined by commas. No field holds a comma, a quote or a line end.
std::string joined(const Row& row) {
  std::string line;
  // The comma goes before each field but the first, giving 26 commas for 27 columns even when the
  // last fields are empty.
  for (int c = 0; c < kColumnCount; ++c) line += (c ? "," : "") + row[toSize(c)];
  return line + "\n";
}

std::string bandCsv(const BandRow& b, int setting) {
  Row row = emptyRow("band", setting);
  row[kName] = b.label;
  row[kTriangles] = std::to_string(b.hc.count);
  row[kZnTriangles] = std::to_string(b.zn.count);
  row[kHcRms] = exactDecimal(b.hc.rms);
  row[kHcP95] = exactDecimal(b.hc.p95);
  row[kHcMax] = exactDecimal(b.hc.max);
  row[kZnRms] = exactDecimal(b.zn.rms);
  row[kZnP95] = exactDecimal(b.zn.p95);
  row[kZnMax] = exactDecimal(b.zn.max);
  return joined(row);
}

std::string totalCsv(const SettingResult& s, int setting) {
  Row row = emptyRow("total", setting);
  row[kName] = "grid";
  row[kGridTriangles] = std::to_string(s.grid);
  row[kTriangles] = std::to_string(s.kept);
  row[kHorizonTriangles] = std::to_string(s.horizon);
  // For a kept triangle SettingResult::add either stores a Zn error or counts it in zenith, so the
  // difference is the number of Zn errors stored.
  row[kZnTriangles] = std::to_string(s.kept - s.zenith);
  return joined(row);
}

std::string guardCsv(const GuardTally& g, int guard, int setting) {
  Row row = emptyRow("guard", setting);
  row[kName] = guardKey(guard);
  row[kGridTriangles] = std::to_string(g.grid);
  row[kTriangles] = std::to_string(g.kept);
  row[kHorizonTriangles] = std::to_string(g.horizon);
  // These maxima also cover triangles on the horizon, so they can exceed the maxima in the band
  // rows.
  row[kHcMax] = exactDecimal(g.maxHcError);
  row[kZnMax] = exactDecimal(g.maxZnError);
  return joined(row);
}

std::string checkCsv(const CheckTally& c, int band, int setting) {
  Row row = emptyRow("check", setting);
  row[kName] = bandLabel(band);
  // The check line's errors share the maximum columns with the table errors of the band rows; only
  // the kind column tells them apart.
  row[kHcMax] = exactDecimal(c.maxHcError);
  row[kZnMax] = exactDecimal(c.maxZnError);
  return joined(row);
}

std::string worstCsv(const TriangleMeasure& m, int rank, const std::string& kind, int setting) {
  Row row = emptyRow(kind, setting);
  row[kName] = bandLabel(m.band);
  row[kRank] = std::to_string(rank);
  row[kLatDeg] = std::to_string(m.triangle.lat);
  row[kLatName] = "N";
  // With the longitude at 0 E, GHA equals LHA, which is why the triangle's LHA can go straight
  // into gha_deg below.
  row[kLonDeg] = "0";
  row[kLonName] = "E";
  // The sign moves into the name column: -23 becomes 23 and S, and 0 becomes 0 and N.
  row[kDecDeg] = std::to_string(m.triangle.dec < 0 ? -m.triangle.dec : m.triangle.dec);
  row[kDecName] = m.triangle.dec < 0 ? "S" : "N";
  row[kGhaDeg] = std::to_string(m.triangle.lha);
  row[kExactHc] = exactDecimal(m.exact.altitude);
  row[kTableHc] = exactDecimal(m.tableHc);
  row[kHcError] = exactDecimal(m.hcError);
  row[kTableZn] = exactDecimal(m.tableZn);
  // Without a defined exact azimuth there is nothing to compare with, so both fields stay empty,
  // although the table's own Zn is still written.
  if (m.exact.azimuthDefined) {
    row[kExactZn] = exactDecimal(m.exact.azimuth);
    row[kZnError] = exactDecimal(m.znError);
  }
  return joined(row);
}

std::string worstListCsv(const WorstList& list, int setting) {
  // The kind comes from the list itself, so it cannot disagree with the order of the entries.
  const std::string kind = list.ranking() == Ranking::byHc ? "worst_hc" : "worst_zn";
  std::string t;
  int rank = 0;
  for (const TriangleMeasure& m : list.entries()) t += worstCsv(m, ++rank, kind, setting);
  return t;
}

}  // namespace

std::string csvHeader() {
  std::string line;
  // The std::string is needed because two C strings cannot be added with +.
  for (int c = 0; c < kColumnCount; ++c) line += std::string(c ? "," : "") + kColumnNames[c];
  return line;
}

std::string formatCsv(const AccuracyReport& report) {
  const SweepResult& sweep = *report.sweep;
  std::string t = csvHeader() + "\n";
  for (int i = 0; i < 2; ++i) {
    t += totalCsv(sweep.settings[toSize(i)], i);
    for (const BandRow& b : report.settings[toSize(i)].bands) t += bandCsv(b, i);
    t += bandCsv(report.settings[toSize(i)].all, i);
  }
  // Guards, checks and worst lists have loops of their own, so rows of one kind stay together
  // across both settings.
  for (int i = 0; i < 2; ++i) {
    for (int g = 0; g < kGuardCount; ++g)
      t += guardCsv(sweep.settings[toSize(i)].guards[toSize(g)], g, i);
  }
  for (int i = 0; i < 2; ++i) {
    for (int b = 0; b < kBandCount; ++b)
      t += checkCsv(sweep.settings[toSize(i)].check[toSize(b)], b, i);
  }
  for (int i = 0; i < 2; ++i) t += worstListCsv(sweep.settings[toSize(i)].worstHc, i);
  for (int i = 0; i < 2; ++i) t += worstListCsv(sweep.settings[toSize(i)].worstZn, i);
  return t;
}

}  // namespace tabrelix::accuracy
