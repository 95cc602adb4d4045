#pragma once

#include <string>

#include "cli/output_format.h"
#include "daysights/polaris_sight.h"

// The Polaris tables of a year as records for a program: one a figure of
// the tables (which table, its arguments, the figure in full), as CSV rows
// or a JSON object with the year and an array of them.
namespace tabrelix::cli::book {

// The tables in `format` (csv or json; text is the pages' own lines,
// polarisTablesText).
std::string polarisTablesRecords(const daysights::PolarisTables& tables, OutputFormat format);

}  // namespace tabrelix::cli::book
