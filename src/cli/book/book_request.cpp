/*
 * Turns the words typed after `book` into one BookRequest, or into a Failure that carries the
 * wording of the first fault met. The option descriptors at the top feed the parser, the fault
 * texts and the help alike. readBookRequest parses, then settles style, paper and format, then
 * which of the three books is meant, then the ephemeris, and only at the end what the remaining
 * operands name. That order matters because --voyage takes its TO date out of the operand list,
 * which must happen before the PDF file is looked for there.
 */
#include "cli/book/book_request.h"

#include <cmath>
#include <optional>
#include <string>

#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "cli/paper_option.h"
#include "daysights/polaris_sight.h"

namespace tabrelix::cli::book {

namespace {

// The choices are what readBookRequest matches the typed value against before comparing the result
// with "6", so a further edition needs a change in both places.
constexpr KnownOption editionOption{
    .name = "edition",
    .takesValue = true,
    .valueName = "5|6",
    .help = "the page layout of the 6th (default) or the 5th edition",
    .choices = "5|6"};
constexpr KnownOption extraDecimalOption{.name = "extra-decimal",
                                         .help = "one more decimal in the logarithmic columns"};
// The years in the help are written out by hand, while polarisYearOf checks against the daysights
// constants; a change of range has to reach both.
constexpr KnownOption polarisOption{
    .name = "polaris",
    .takesValue = true,
    .valueName = "YEAR",
    .help = "the Polaris tables of YEAR (1960 to 2240) in place of the H.O. 208 tables"};

// The option itself takes one value, FROM. TO arrives as an ordinary operand, and voyageOf picks
// it up from there.
constexpr KnownOption voyageOption{
    .name = "voyage",
    .takesValue = true,
    .valueName = "FROM",
    .help =
        "FROM TO (dates, YYYY-MM-DD, both included, up to a year): the voyage book, the "
        "almanac's daily pages and every table and form to work sights with them"};

constexpr KnownOption kOptions[] = {
    voyageOption,
    editionOption,
    extraDecimalOption,
    paperOption,
    polarisOption,
    formatOption.withHelp(
        "with --polaris or --voyage: text, csv or json on standard output in place of the PDF "
        "(--voyage: the daily pages as records, as tabrelix almanac gives one day's)"),
    ephemerisOption,
    helpOption,
    versionOption,
};

// --polaris's year, within the years its tables are printed for.
Result<int> polarisYearOf(std::string_view typed) {
  // Built from the same constants as the check below, so the fault names the range that is really
  // enforced.
  const std::string expected = "a year from " + std::to_string(daysights::kPolarisTablesFirstYear) +
                               " to " + std::to_string(daysights::kPolarisTablesLastYear) +
                               " (while Polaris stands within 55' of the pole, where the "
                               "tables' corrections are all positive)";
  const std::optional<double> year = readOptionNumber(typed);
  // The test for a missing value comes first because the others dereference it. Comparing with
  // floor refuses 2026.5, and also a NaN, which equals nothing; an infinity falls to the range
  // test. Only a whole number within the range reaches the cast to int, so the cast loses nothing.
  if (!year || *year != std::floor(*year) || *year < daysights::kPolarisTablesFirstYear ||
      *year > daysights::kPolarisTablesLastYear)
    return Failure{invalidValueFault(polarisOption, typed, expected)};
  return static_cast<int>(*year);
}

// The options that shape the H.O. 208 pages alone, refused beside --polaris.
Result<bool> checkPolarisOptions(const ParsedArguments& parsed) {
  for (const KnownOption& option : {editionOption, extraDecimalOption}) {
    if (parsed.has(option))
      return Failure{"--" + std::string(option.name) +
                     " shapes the H.O. 208 tables' pages, not the Polaris tables (--polaris)"};
  }
  // The value carries no information: success means only that neither option was present.
  return true;
}

// A date of --voyage, read as the almanac reads a day.
Result<tabrelix::almanac::UtcDateTime> voyageDate(std::string_view typed, std::string_view what) {
  const auto date = tabrelix::almanac::parseUtcDate(typed);
  const std::string shown = "'" + std::string(typed) + "'";
  if (!date)
    return Failure{"invalid --voyage " + std::string(what) + " " + shown + ": expected " +
                   "a date YYYY-MM-DD such as 2026-06-21"};
  // Both the day and the day after must convert to an instant, because a page covers the whole
  // day. A date that converts by itself but has no usable next day is refused here, not later
  // while its page is computed.
  if (!tabrelix::almanac::makeInstant(*date) ||
      !tabrelix::almanac::makeInstant(tabrelix::almanac::addDays(*date, 1)))
    return Failure{"invalid --voyage " + std::string(what) + " " + shown +
                   ": expected a date from 1800-01-02 to 2399-12-30 (the ephemeris' range for "
                   "a whole page)"};
  return *date;
}

// FROM and TO of --voyage, TO the first operand; the days between them.
Result<BookRequest::Voyage> voyageOf(std::string_view from, std::vector<std::string>& operands) {
  // Must precede the call of front() below, which is undefined on an empty vector.
  if (operands.empty()) return Failure{"--voyage needs FROM and TO: missing the date TO"};
  const auto first = voyageDate(from, "FROM");
  if (!first) return Failure{first.reason()};
  // When TO is forgotten, as in `--voyage 2026-06-21 book.pdf`, the file name is what gets read as
  // TO, and the fault quotes 'book.pdf' as an invalid date.
  const auto last = voyageDate(operands.front(), "TO");
  if (!last) return Failure{last.reason()};
  // Removes TO from the caller's own list, so that the PDF file, if given, becomes operand 0 for
  // the checks at the end of readBookRequest.
  operands.erase(operands.begin());
  // The 1 added counts both end days: 2026-06-21 to 2026-06-23 gives 3, and a single date given
  // twice gives 1. A TO one day before FROM gives 0, which the first test below catches.
  const long days = tabrelix::almanac::daysBetween(*first, *last) + 1;
  const auto dateText = [](const tabrelix::almanac::UtcDateTime& d) {
    return tabrelix::almanac::formatUtc(d).substr(0, 10);
  };
  if (days < 1)
    return Failure{"--voyage TO (" + dateText(*last) + ") is before FROM (" + dateText(*first) +
                   ")"};
  // 2026-01-01 to 2027-01-01 is 366 days and still passes; one day more makes 367 and is refused.
  if (days > kLongestVoyageDays)
    return Failure{"--voyage of " + std::to_string(days) + " days: a book carries at most " +
                   std::to_string(kLongestVoyageDays) +
                   " (a year); make one for each part of a longer passage"};
  // The two tests above leave days between 1 and kLongestVoyageDays, so narrowing it to int cannot
  // overflow.
  return BookRequest::Voyage{*first, *last, static_cast<int>(days)};
}

}  // namespace

Result<BookRequest> readBookRequest(std::span<const std::string_view> arguments) {
  Result<ParsedArguments> argumentsRead = parseArguments(arguments, kOptions);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  // A mutable reference on purpose: voyageOf erases TO from these operands, and the later counts
  // rely on that.
  ParsedArguments& parsed = *argumentsRead;
  BookRequest request;
  request.standard = standardAction(parsed);
  // Leaves before the other values are examined, so once the words have parsed, a request for help
  // is answered whatever else stands beside it.
  if (request.standard) return request;
  if (const auto edition = parsed.last(editionOption)) {
    const auto choice = matchChoice(editionOption.choices, *edition);
    if (!choice) return Failure{invalidValueFault(editionOption, *edition, "5 or 6")};
    request.style.sixthEdition = *choice == "6";
  }
  request.style.extraDecimal = parsed.has(extraDecimalOption);
  const auto paper = readPaper(parsed);
  if (!paper) return Failure{paper.reason()};
  // Runs with or without --paper, so the paper comes from readPaper's result and the defaults in
  // BookRequest are overwritten here.
  request.paper = draw::PaperSize{paper->widthPt, paper->heightPt};
  request.paperName = paper->name;
  // The format is stored before it is known whether the chosen book allows one; the last branch of
  // the book choice below refuses it for the H.O. 208 tables.
  if (parsed.has(formatOption)) {
    const auto format = readOutputFormat(parsed);
    if (!format) return Failure{format.reason()};
    request.onStandardOutput = *format;
  }
  // Exactly one branch is taken: the voyage book, the Polaris tables or, with neither option, the
  // H.O. 208 tables. Since --voyage is tested first, this is the one place where the two options
  // can be seen together and refused.
  if (const auto from = parsed.last(voyageOption)) {
    if (parsed.has(polarisOption))
      return Failure{"--voyage and --polaris make different books: give one of them"};
    const auto voyage = voyageOf(*from, parsed.operands);
    if (!voyage) return Failure{voyage.reason()};
    request.voyage = *voyage;
  } else if (const auto year = parsed.last(polarisOption)) {
    const auto read = polarisYearOf(*year);
    if (!read) return Failure{read.reason()};
    request.polarisYear = *read;
    const auto alone = checkPolarisOptions(parsed);
    if (!alone) return Failure{alone.reason()};
  } else {
    // Reached only for the H.O. 208 tables, which accept neither a format nor an ephemeris.
    for (const KnownOption& option : {formatOption, ephemerisOption}) {
      if (parsed.has(option))
        return Failure{"--" + std::string(option.name) +
                       " is for the Polaris tables (--polaris YEAR) or the voyage book "
                       "(--voyage FROM TO) only"};
    }
  }
  const auto ephemeris = readEphemeris(parsed);
  if (!ephemeris) return Failure{ephemeris.reason()};
  request.ephemerisPath = ephemeris->path;
  request.ephemerisGiven = ephemeris->given;
  // TO has already been taken out of the operands, so whatever is left is one too many: `--voyage
  // FROM TO --format=csv x.pdf` is refused naming x.pdf.
  if (request.onStandardOutput) {
    if (!parsed.operands.empty())
      return Failure{"--format writes to standard output; extra operand '" + parsed.operands[0] +
                     "'"};
    if (parsed.has(paperOption)) return Failure{"--paper is for the PDF, not for --format"};
    // checkPolarisOptions has already refused these two for the Polaris tables, so this loop acts
    // on the voyage book, which accepts them for its PDF but not for its records.
    for (const KnownOption& option : {editionOption, extraDecimalOption})
      if (parsed.has(option))
        return Failure{"--" + std::string(option.name) +
                       " shapes the H.O. 208 tables' pages of the PDF, not --format"};
    // outputPath stays empty on this way out; onStandardOutput being set tells the two kinds of
    // request apart.
    return request;
  }
  if (parsed.operands.empty()) return Failure{"missing the PDF file to write"};
  if (parsed.operands.size() > 1) {
    return Failure{"one PDF file only; extra operand '" + parsed.operands[1] + "'"};
  }
  // A lone "-" is the usual name for standard output, so it is refused and not taken as a file
  // called "-".
  if (parsed.operands[0].empty() || parsed.operands[0] == "-") {
    return Failure{"name the PDF file to write (the book is not written to standard output)"};
  }
  request.outputPath = parsed.operands[0];
  return request;
}

// The span looks into a constant with static storage, so callers may keep it for as long as the
// program runs.
std::span<const KnownOption> bookOptions() {
  return kOptions;
}

std::string bookHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix book [OPTION]... FILE.pdf",
      "tabrelix book --polaris YEAR [--paper a4|letter] FILE.pdf",
      "tabrelix book --polaris YEAR --format=FORMAT",
      "tabrelix book --voyage FROM TO [OPTION]... FILE.pdf",
      "tabrelix book --voyage FROM TO --format=FORMAT"};
  // Passes the table the parser uses, so an option added to kOptions reaches the help with it; the
  // usage lines and the prose are separate text and have to be kept in step by hand.
  return companionHelpText(
      usage,
      "Writes the H.O. 208 tables as this program computes them, as one printable PDF:\n"
      "a title page, the contents, every page of Table I (latitudes 0 to 65) and\n"
      "Table I-A (66 to 90) for t = 0 to 89 degrees, every page of Table II for d+b\n"
      "0 to 89 degrees (read upward for 90 to 179), and an appendix with the rules of\n"
      "the method and the accuracy of the tables. Each page shows exactly what the\n"
      "console's listing of the same page shows.\n"
      "\n"
      "With --polaris YEAR it writes the Polaris tables of that year instead, in the\n"
      "almanac's layout on three pages: Latitude = Ho - 1 degree + a0 + a1 + a2, a0 by\n"
      "LHA Aries, a1 by latitude, a2 by month, and the azimuth of Polaris, each for\n"
      "every column of 10 degrees of LHA Aries.\n"
      "\n"
      "With --voyage FROM TO it writes the voyage book of those days (up to a year):\n"
      "the almanac's daily pages, a day to a spread, with the pages to work a sight\n"
      "from them without power.\n",
      kOptions,
      "An existing FILE is replaced only once the whole book has been written.\n"
      "On a terminal a progress bar shows on standard error.\n"
      "Exit status: 0 written, 2 bad argument, 1 any other failure (a file that\n"
      "cannot be written, or ephemeris files that cannot be read, among them).\n");
}

}  // namespace tabrelix::cli::book
