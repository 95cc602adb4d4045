/*
 * Turns the command line of the fix command into one FixOptions. A single table of options serves
 * the parser, the help text and the callers of fixOptions. readFixOptions parses the arguments
 * against it, then takes the options one by one and returns the first fault it meets. Later checks
 * look at fields filled by earlier ones, above all for two outputs that both want standard output,
 * so the order of the blocks matters. Nothing is opened or connected here.
 */
#include "cli/fix/fix_request.h"

#include "almanac/almanac.h"
#include "cli/almanac_options.h"
#include "cli/help_text.h"
#include "cli/paper_option.h"
#include "cli/reduction_options.h"
#include "cli/ship_options.h"
#include "draw/render.h"

namespace tabrelix::cli::fix {

namespace {

constexpr KnownOption formsOption{.name = "forms",
                                  .help = "print each sight's whole work form first"};
constexpr KnownOption correctionsOption{
    .name = "corrections", .help = "correct Hs to Ho only: no lines, no fix (no DR needed)"};
constexpr KnownOption noRunsOption{
    .name = "no-runs",
    .help = "keep every sight of a run of one body separate (not averaged into one line)"};
constexpr KnownOption singlePassOption{
    .name = "single-pass",
    .help = "reduce every line once from the DR's AP, as textbooks do (no pass from the fix)"};
constexpr KnownOption plotOption{.name = "plot",
                                 .takesValue = true,
                                 .valueName = "FILE",
                                 .help = "draw the plotting sheet: FILE.svg, FILE.png or FILE.pdf"};
constexpr KnownOption gpxOption{
    .name = "gpx",
    .takesValue = true,
    .valueName = "FILE",
    .help = "the fix and the lines of position for a chart plotter (GPX; - for standard output)"};

// The shared --format, with the fix's own NMEA sentences beside it.
constexpr KnownOption fixFormatOption{
    .name = "format",
    .takesValue = true,
    .valueName = "FORMAT",
    .help = "text (the default), csv or json: every figure in full; nmea: the fix as NMEA 0183",
    .choices = "text|csv|json|nmea"};
constexpr KnownOption nmeaFeedOption{
    .name = "nmea-feed",
    .takesValue = true,
    .valueName = "DEST",
    .help =
        "send the fix once a second, carried on by DR, until Ctrl-C: DEST tcp:PORT (a "
        "server for plotters), tcp:HOST:PORT, udp:HOST:PORT or - (standard output)"};
constexpr KnownOption drFromOption{
    .name = "dr-from",
    .takesValue = true,
    .valueName = "gpsd[:HOST:PORT]",
    .help = "take the DR, its time, course and speed from gpsd's position (localhost:2947)"};
// readFixOptions matches against this same choices string and takes whatever is not "own" as the
// target, so a third choice needs its own branch there.
constexpr KnownOption asOption{
    .name = "as",
    .takesValue = true,
    .valueName = "own|target",
    .help = "NMEA sentences of the own ship (marked estimated) or of a target only",
    .choices = "own|target"};

// The order here is the order of the help. An option added to this table is at once parsed and
// listed, but has no effect until readFixOptions reads it too. withHelp gives a shared option the
// wording that suits this command.
constexpr KnownOption options[] = {
    fixFormatOption,
    formsOption,
    atOption.withHelp("the time of the fix (UTC); the log's fix_time, else the last sight's"),
    correctionsOption,
    noRunsOption,
    singlePassOption,
    plotOption,
    paperOption,
    gpxOption,
    interpolationOption,
    sigmaOption,
    nmeaFeedOption,
    asOption,
    drFromOption,
    dut1Option,
    ephemerisOption,
    helpOption,
    versionOption,
};

}  // namespace

// The span views a constant array of static storage, so it stays valid for the whole run.
std::span<const KnownOption> fixOptions() {
  return options;
}

// Returns at the first fault, so a command line with several shows one at a time. Fields whose
// option was not typed keep the defaults of FixOptions.
Result<FixOptions> readFixOptions(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> argumentsRead = parseArguments(arguments, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  FixOptions o;
  o.standard = standardAction(parsed);
  // Leaves before the remaining checks, so --help or --version without a sight log is no fault;
  // the other fields then hold only their defaults.
  if (o.standard) return o;
  const auto typedFormat = parsed.last(fixFormatOption);
  // Tested before the shared reader, which has no nmea among its formats. With nmea the format
  // field stays text, so every later check for plain text output must look at both fields.
  o.nmea = typedFormat && matchChoice("nmea", *typedFormat);
  if (!o.nmea) {
    const auto format = readOutputFormat(parsed);
    // The fault is worded here rather than taken from the reader, so that the list of expected
    // values includes nmea.
    if (!format)
      return Failure{invalidValueFault(fixFormatOption, *typedFormat, "text, csv, json or nmea")};
    o.format = *format;
  }
  o.forms = parsed.has(formsOption);
  o.correctionsAlone = parsed.has(correctionsOption);
  o.singlePass = parsed.has(singlePassOption);
  o.runs = !parsed.has(noRunsOption);
  if (o.forms && (o.format != OutputFormat::text || o.nmea))
    return Failure{
        "--forms prints the work forms as text, expected it without --format=csv, json or nmea"};
  if (const auto v = parsed.last(nmeaFeedOption)) {
    const auto feed = readFeedDestination(*v);
    if (!feed) return Failure{feed.reason()};
    o.feed = *feed;
    const bool onStandardOutput = feed->kind == FeedDestination::Kind::standardOutput;
    // Only the destination - competes for standard output: --format=csv goes with udp:HOST:PORT
    // but not with -. Forms together with another format were refused above, so just one of the
    // two names in the message can apply.
    if (onStandardOutput && (o.format != OutputFormat::text || o.forms || o.nmea))
      return Failure{"--nmea-feed - sends the feed on standard output, expected it without " +
                     std::string(o.forms ? "--forms" : "--format") + ", which wants it too"};
  }
  if (const auto v = parsed.last(drFromOption)) {
    // Only the text of the address is checked here; gpsd itself is asked later, by the run.
    const auto address = readGpsdAddress(*v);
    if (!address) return Failure{address.reason()};
    o.drFrom = *address;
  }
  if (const auto v = parsed.last(asOption)) {
    const auto choice = matchChoice(asOption.choices, *v);
    if (!choice) return Failure{invalidValueFault(asOption, *v, "own or target")};
    o.as = *choice == "own" ? tabrelix::nmea::FeedAs::own : tabrelix::nmea::FeedAs::target;
    // Needs both the format and the feed already read, so this block must stay after theirs.
    if (!o.nmea && !o.feed)
      return Failure{
          "--as chooses the NMEA sentences, expected it with --format=nmea or --nmea-feed"};
  }
  // Two layers: the Result carries a fault in the typed time, the optional inside it whether a
  // time was given at all. Left empty, the time of the fix comes from the log.
  const auto at = readTimeOption(parsed, atOption);
  if (!at) return Failure{at.reason()};
  o.atSec = *at;
  if (const auto v = parsed.last(plotOption)) {
    // The ending of the name alone decides the kind of drawing, so a name without a known ending
    // is refused before any work is done.
    if (!draw::formatForFileName(*v))
      return Failure{invalidValueFault(plotOption, *v, "a file name ending .svg, .png or .pdf")};
    o.plotPath = *v;
  }
  // The paper is judged by whether the sheet is a PDF, so the plot path must be settled first.
  // With sheet.svg, or no plot at all, the flag passed is false.
  const auto paper = readPaperOfPage(
      parsed, o.plotPath && draw::formatForFileName(*o.plotPath) == draw::Format::pdf,
      plotOption.name);
  if (!paper) return Failure{paper.reason()};
  o.paper = *paper;
  if (const auto v = parsed.last(gpxOption)) {
    if (v->empty()) return Failure{invalidValueFault(gpxOption, *v, "a file name")};
    o.gpxPath = *v;
    // Relies on the feed having been read above. A GPX file by name may go with a feed on standard
    // output, and a GPX on - with a feed to a socket.
    if (*v == "-" && o.feed && o.feed->kind == FeedDestination::Kind::standardOutput)
      return Failure{
          "--gpx - writes the GPX on standard output, expected it without "
          "--nmea-feed -, which wants it too"};
    // The last branch of the message can only mean --forms: when the format is text and nmea is
    // off, forms is the one condition left that leads here.
    if (*v == "-" && (o.format != OutputFormat::text || o.forms || o.nmea))
      return Failure{"--gpx - writes the GPX on standard output, expected it without --format=" +
                     std::string(o.nmea                           ? "nmea"
                                 : o.format == OutputFormat::csv  ? "csv"
                                 : o.format == OutputFormat::json ? "json"
                                                                  : "text --forms") +
                     ", which wants it too"};
  }
  // Judges the typed option only. A log without a DR also gives no lines, but that is not known
  // until the log is read.
  if (o.correctionsAlone && (o.plotPath || o.gpxPath))
    return Failure{"--corrections gives no line of position, expected it without --plot or --gpx"};
  if (o.correctionsAlone && (o.nmea || o.feed))
    return Failure{"--corrections gives no fix, expected it without --format=nmea or --nmea-feed"};
  const auto interpolation = readInterpolation(parsed);
  if (!interpolation) return Failure{interpolation.reason()};
  // The inner optional is empty when the option was not typed, and value_or then keeps the
  // default: interpolation on here, and 1.0 NM for sigma below.
  o.interpolation = interpolation->value_or(o.interpolation);
  const auto sigma = readSigma(parsed);
  if (!sigma) return Failure{sigma.reason()};
  o.sigmaNm = sigma->value_or(o.sigmaNm);
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  o.almanac = *almanac;
  // Counted last, so a fault in an option is reported before a missing or surplus log.
  if (parsed.operands.size() != 1)
    return Failure{parsed.operands.empty()
                       ? "missing sight log, expected a file name or - for standard input"
                       : "more than one sight log, expected one file name or -"};
  o.logPath = parsed.operands.front();
  return o;
}

// The list of options comes from the table, but the exit statuses are plain prose and must be kept
// in step by hand with what the command returns.
std::string fixHelpText() {
  static constexpr std::string_view usage[] = {"tabrelix fix [OPTION]... SIGHTS"};
  return companionHelpText(
      usage,
      "Correct the sextant altitudes of a sight log, reduce each sight by the H.O. 208\n"
      "tables, and cross the lines of position in a fix by least squares.\n"
      "SIGHTS is a CSV sight log, or - for standard input (see tabrelix(1)).\n",
      options,
      "Exit status: 0 success (also when the lines give no fix), 2 bad argument,\n"
      "65 bad data in the sight log, 1 any other failure (an output that cannot\n"
      "be written, no fix for --nmea-feed to send, gpsd not giving a DR among\n"
      "them). The feed runs until Ctrl-C, and the run then ends by that signal.\n");
}

}  // namespace tabrelix::cli::fix
