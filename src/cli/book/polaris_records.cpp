/*
 * Flattens a year's Polaris tables into one list of records, a figure to each, and writes that
 * list as CSV or JSON. Both forms draw on the same records, so they agree in fields and order: all
 * of a0 first, then a1, a2 and azimuth for one column of LHA Aries after another.
 */
#include "cli/book/polaris_records.h"

#include <optional>
#include <vector>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_record.h"

namespace tabrelix::cli::book {

namespace {

using daysights::kPolarisColumns;
using daysights::kPolarisLatitudes;

// One figure: a0 by the whole degree of LHA Aries, the others at their
// column's middle LHA Aries by latitude or month.
OutputRecord figureRecord(const char* table, double lhaAriesDeg, std::optional<int> latitudeDeg,
                          std::optional<int> month, std::optional<double> correctionArcmin,
                          std::optional<double> azimuthDeg) {
  // Adds all six fields whether or not they hold a value, which gives every record the same shape
  // whatever its table.
  OutputRecord r;
  r.add("record", table)
      .add("lhaAriesDeg", lhaAriesDeg)
      .add("latDeg", latitudeDeg)
      .add("month", month)
      .add("correctionArcmin", correctionArcmin)
      .add("znDeg", azimuthDeg);
  return r;
}

std::vector<OutputRecord> figureRecords(const daysights::PolarisTables& t) {
  std::vector<OutputRecord> records;
  // The index is itself the whole degree of LHA Aries.
  for (std::size_t lha = 0; lha < t.a0Arcmin.size(); ++lha)
    records.push_back(figureRecord("a0", double(lha), {}, {}, t.a0Arcmin[lha], {}));
  for (std::size_t c = 0; c < kPolarisColumns; ++c) {
    const double lha = daysights::polarisColumnMiddleDeg(c);
    for (std::size_t r = 0; r < kPolarisLatitudes.size(); ++r)
      records.push_back(figureRecord("a1", lha, kPolarisLatitudes[r], {}, t.a1Arcmin[c][r], {}));
    // Months are stored from 0 and written from 1, so index 0 becomes month 1.
    for (std::size_t m = 0; m < 12; ++m)
      records.push_back(figureRecord("a2", lha, {}, static_cast<int>(m) + 1, t.a2Arcmin[c][m], {}));
    for (std::size_t r = 0; r < kPolarisLatitudes.size(); ++r)
      records.push_back(
          figureRecord("azimuth", lha, kPolarisLatitudes[r], {}, {}, t.azimuthDeg[c][r]));
  }
  return records;
}

}  // namespace

std::string polarisTablesRecords(const daysights::PolarisTables& tables, OutputFormat format) {
  const std::vector<OutputRecord> records = figureRecords(tables);
  if (format == OutputFormat::csv) {
    // The first record stands as the pattern for the table, which works because figureRecord gives
    // them all the same fields.
    CsvTable csv(CsvTable::Rows::ofOneKind, {records.front()});
    for (const OutputRecord& r : records) csv.row(r);
    return csv.text();
  }
  // Any format other than csv ends here. The year is written once, beside the figures; the CSV
  // rows do not carry it.
  JsonWriter json;
  json.beginObject().key("year").value(tables.year).key("figures").beginArray();
  for (const OutputRecord& r : records) writeJsonObject(json, r);
  json.endArray().endObject();
  return json.text();
}

}  // namespace tabrelix::cli::book
