/*
 * Turns the words after the command into a request or a single fault, and supplies the help text.
 * One option table serves the parser, the help and outside callers, so an option added there
 * reaches all three. No file is opened here; the request only says what to read.
 */
#include "cli/check/check_request.h"

#include "cli/help_text.h"

namespace tabrelix::cli::check {

namespace {

// The order here is the order of the help.
constexpr KnownOption options[] = {
    ephemerisOption,
    helpOption,
    versionOption,
};

}  // namespace

// The span points at a constant that lasts for the whole run, so callers may keep it.
std::span<const KnownOption> checkOptions() {
  return options;
}

// Stops at the first fault, in a fixed order: the options, then the number of operands, then the
// ephemeris. A run with no operand and a bad ephemeris is told only of the missing WORKING.
Result<CheckRequest> readCheckRequest(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> read = parseArguments(arguments, options);
  if (!read) return Failure{read.reason()};
  CheckRequest request;
  request.standard = standardAction(*read);
  // Returned before the operands are counted, so --help works without a WORKING and beside surplus
  // ones.
  if (request.standard) return request;
  if (read->operands.empty())
    return Failure{"missing WORKING: expected the file of a working, or -"};
  // Names the first surplus operand: for `a b c` that is b.
  if (read->operands.size() > 1)
    return Failure{"unexpected argument '" + read->operands[1] + "': expected one working"};
  request.workingPath = read->operands.front();
  const auto ephemeris = readEphemeris(*read);
  if (!ephemeris) return Failure{ephemeris.reason()};
  request.ephemeris = *ephemeris;
  // A working of Ho, GHA and Dec given directly places no body: the files
  // are opened only for a working from the time and the body.
  request.ephemeris.filesWhenNeeded = true;
  return request;
}

// The lines are broken by hand in the text itself. The row names and the tolerance given here are
// only words, so a change in how workings are read or marked must be carried over by hand.
std::string checkHelpText() {
  static constexpr std::string_view usage[] = {"tabrelix check WORKING"};
  return companionHelpText(
      usage,
      "A student's working of one sight marked row by row, as a teacher marks a\n"
      "work form. WORKING is a text file (or - for standard input), one row a\n"
      "line, each named as the work form names it and written in your own\n"
      "notation: the givens (DR Lat, DR Lon, and Ho, GHA and Dec given\n"
      "directly; or the Date, the Time as UT, ZT with ZD or Watch with WE, the\n"
      "Body, and Hs, IE, Eye, Temp, Pressure, Limb and Horizon from the\n"
      "sextant), then the rows you worked (UT, GHA hour, Increment, v, v corr,\n"
      "GHA Aries, SHA, GHA, Dec hour, d, d corr, Dec, IC, Dip, Ha, Halved, Main,\n"
      "Ho, AP Lat, AP Lon, LHA, t, b, A, C, Z', d+b, B, A+B, Hc, D, C+D, Z\", Z,\n"
      "Zn, Intercept); rows may be left out. The almanac's rows are worked from\n"
      "the built-in almanac. Each row you wrote is right, wrong (the rule broken\n"
      "and the value it gives) or right from your own rows (it follows by the\n"
      "rules from your earlier rows); then the first fault, the rules broken,\n"
      "and the intercept and Zn of the right working. Table entries are exact;\n"
      "the almanac's rows and Hs to Ho are right within 0.2'.",
      options,
      "Exit status, as diff's: 0 when the working is right, 1 when a rule is\n"
      "broken, 2 for trouble (a bad argument, a working that cannot be read).\n"
      "Example workings: doc/examples/working.txt (from Ho, GHA and Dec),\n"
      "doc/examples/working-from-sextant.txt (from the sextant and the almanac).");
}

}  // namespace tabrelix::cli::check
