#pragma once

#include <array>
#include <string>

#include "accuracy/error_summary.h"
#include "accuracy/sweep.h"

// The accuracy statement drawn from a sweep, and its two written forms.
// Pure: the formatters return text, they print nothing.
namespace tabrelix::accuracy {

// The errors of one altitude band (or of all bands together).
struct BandRow {
  std::string label;  // "0-30", ..., or "all"
  ErrorSummary hc;    // |dHc|, minutes of arc
  ErrorSummary zn;    // |dZn|, degrees; triangles with a defined Zn only
};

struct SettingReport {
  std::array<BandRow, kBandCount> bands;
  BandRow all;
};

struct AccuracyReport {
  const SweepResult* sweep = nullptr;     // the measurements summarised
  std::array<SettingReport, 2> settings;  // interpolation off, on
};

// Summarises every band of both settings. `sweep` must outlive the report.
AccuracyReport buildReport(const SweepResult& sweep);

// The report for a reader: the grid, the band tables, the guarded cases,
// the check line, and the worst triangles with the inputs of the work form.
std::string formatText(const AccuracyReport& report);

// The same figures as one CSV table: a header, then one row per band,
// guard, check band and worst triangle, told apart by the first column.
std::string formatCsv(const AccuracyReport& report);

// The CSV header line (without the line end), for readers of the table.
std::string csvHeader();

}  // namespace tabrelix::accuracy
