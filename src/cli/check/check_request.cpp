#include "cli/check/check_request.h"

#include "cli/help_text.h"

namespace tabrelix::cli::check {

namespace {

constexpr KnownOption options[] = {
    helpOption,
    versionOption,
};

}  // namespace

std::span<const KnownOption> checkOptions() {
  return options;
}

Result<CheckRequest> readCheckRequest(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> read = parseArguments(arguments, options);
  if (!read) return Failure{read.reason()};
  CheckRequest request;
  request.standard = standardAction(*read);
  if (request.standard) return request;
  if (read->operands.empty())
    return Failure{"missing WORKING: expected the file of a working, or -"};
  if (read->operands.size() > 1)
    return Failure{"unexpected argument '" + read->operands[1] + "': expected one working"};
  request.workingPath = read->operands.front();
  return request;
}

std::string checkHelpText() {
  static constexpr std::string_view usage[] = {"tabrelix check WORKING"};
  return companionHelpText(
      usage,
      "A student's working of one sight marked row by row, as a teacher marks a\n"
      "work form. WORKING is a text file (or - for standard input), one row a\n"
      "line, each named as the work form names it and written in your own\n"
      "notation: the givens (DR Lat, DR Lon, Ho, GHA, Dec; Hs, IE, Eye and\n"
      "Horizon where you start at the sextant), then the rows you worked (IC,\n"
      "Dip, Ha, Halved, AP Lat, AP Lon, LHA, t, b, A, C, Z', d+b, B, A+B, Hc, D,\n"
      "C+D, Z\", Z, Zn, Intercept); rows may be left out. Each row you wrote is\n"
      "right, wrong (the rule broken and the value it gives) or right from your\n"
      "own rows (it follows by the rules from your earlier rows); then the first\n"
      "fault, the rules broken, and the intercept and Zn of the right working.\n"
      "Table entries are exact: the printed table's value or wrong.",
      options,
      "Exit status, as diff's: 0 when the working is right, 1 when a rule is\n"
      "broken, 2 for trouble (a bad argument, a working that cannot be read).\n"
      "An example working: doc/examples/working.txt.");
}

}  // namespace tabrelix::cli::check
