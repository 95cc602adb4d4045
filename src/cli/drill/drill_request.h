#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "core/result.h"
#include "drill/practice_sights.h"
#include "ship/dead_reckoning.h"

// What `tabrelix drill ...` was asked for: a sheet of practice sights and
// its key, or a student's fix graded against a key.
namespace tabrelix::cli::drill {

struct DrillCliRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  tabrelix::drill::DrillRequest drill;     // where, when, how many, how well
  std::string sheetPath = "-";             // SHEET, the sight log; "-" standard output
  std::string keyPath;                     // --key, the answer
  std::string workingsPrefix;              // --workings: PREFIX1.txt ... one blank working a sight
  // --grade KEY --fix POS [--pass NM], or --grade KEY [--pass NM] WORKING...
  std::string gradeKeyPath;               // empty: make a sheet
  tabrelix::ship::GeoPoint studentFix;    // with no WORKING files
  std::vector<std::string> workingPaths;  // the student's filled-in workings, one a sight
  double passNm = 1.5;
  EphemerisFolder ephemeris;  // --ephemeris, or the default folder
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> drillOptions();

// Reads the words after `tabrelix drill`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), status 2.
Result<DrillCliRequest> readDrillRequest(std::span<const std::string_view> arguments);

// The blank working of sight `n` (1 up) for a prefix: "PREFIXn.txt".
std::string workingPath(const std::string& prefix, int n);

// The command's --help text.
std::string drillHelpText();

}  // namespace tabrelix::cli::drill
