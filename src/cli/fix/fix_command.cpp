#include "cli/fix/fix_command.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/arguments.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/fix_run.h"
#include "cli/fix/fix_text.h"
#include "cli/fix/gpx_output.h"
#include "cli/fix/plotting_sheet.h"
#include "core/plain_text.h"
#include "draw/render.h"
#include "fix/log_values.h"
#include "sight/work_form.h"

namespace tabrelix::cli::fix {

namespace {

constexpr KnownOption knownOptions[] = {
    {"help", false, 'h'}, {"format", true},    {"forms", false},        {"at", true},
    {"plot", true},       {"gpx", true},       {"interpolation", true}, {"sigma", true},
    {"dut1", true},       {"ephemeris", true},
};

// The fault for a value of --name that is not right, and what is expected.
std::string badValue(std::string_view name, std::string_view value, std::string_view expected) {
  return "invalid --" + std::string(name) + " '" + std::string(value) + "': expected " +
         std::string(expected);
}

// Every sight's work form, as plain mode shows it, each after a heading line.
std::string workForms(const FixRun& run) {
  std::string out;
  for (std::size_t i = 0; i < run.result.lines.size(); ++i) {
    const auto& lop = run.result.lines[i];
    const auto& s = run.sights.used[i];
    out += std::string(lop.circle ? "Circle of position" : "Work form") + ": line " +
           std::to_string(s.logged.line) + ", " + s.figures.name + " at " +
           almanac::formatUtcText(s.logged.timeSec) + "\n";
    const SightInputs& in = lop.formInputs;
    if (lop.circle) {
      out += wrapped(circleSightText(run, i), 80, 2);
    } else {
      out += plainText(sight::workFormScreen(sight::computeSightAngles(in), sight::sightNamesOf(in),
                                             lop.reduction));
    }
    out += "\n";
  }
  return out;
}

}  // namespace

ParsedFixOptions parseFixOptions(std::span<const std::string_view> arguments) {
  const ParsedArguments parsed = parseArguments(arguments, knownOptions);
  if (parsed.error) return {std::nullopt, *parsed.error};
  FixOptions o;
  if (parsed.has("help")) {
    o.help = true;
    return {o, {}};
  }
  if (const auto v = parsed.last("format")) {
    const auto format = parseOutputFormat(*v);
    if (!format) return {std::nullopt, badOutputFormatFault(*v)};
    o.format = *format;
  }
  o.forms = parsed.has("forms");
  if (o.forms && o.format != OutputFormat::text)
    return {std::nullopt,
            "--forms prints the work forms as text, expected it without --format=csv or json"};
  if (const auto v = parsed.last("at")) {
    const auto t = tabrelix::fix::readUtcTime(*v);
    if (!t.value)
      return {std::nullopt, badValue("at", *v, "a UTC time such as 2026-06-21T19:40:00Z")};
    o.atSec = t.value;
  }
  if (const auto v = parsed.last("plot")) {
    if (!draw::formatForFileName(*v))
      return {std::nullopt, badValue("plot", *v, "a file name ending .svg, .png or .pdf")};
    o.plotPath = *v;
  }
  if (const auto v = parsed.last("gpx")) {
    if (v->empty()) return {std::nullopt, badValue("gpx", *v, "a file name")};
    o.gpxPath = *v;
  }
  if (const auto v = parsed.last("interpolation")) {
    if (*v != "on" && *v != "off")
      return {std::nullopt, badValue("interpolation", *v, "on or off")};
    o.interpolation = *v == "on";
  }
  if (const auto v = parsed.last("sigma")) {
    const auto n = tabrelix::fix::readNumber(*v);
    if (!n.value || *n.value < 0.1 || *n.value > 100)
      return {std::nullopt, badValue("sigma", *v, "a line's standard error from 0.1 to 100 NM")};
    o.sigmaNm = *n.value;
  }
  if (const auto v = parsed.last("dut1")) {
    const auto n = tabrelix::fix::readNumber(*v);
    if (!n.value || std::fabs(*n.value) > 0.9)
      return {std::nullopt, badValue("dut1", *v, "UT1 - UTC in seconds, from -0.9 to 0.9")};
    o.dut1Sec = *n.value;
  }
  o.ephemerisPath = parsed.last("ephemeris").value_or(almanac::defaultEphemerisPath);
  if (parsed.operands.size() != 1)
    return {std::nullopt, parsed.operands.empty()
                              ? "missing sight log, expected a file name or - for standard input"
                              : "more than one sight log, expected one file name or -"};
  o.logPath = parsed.operands.front();
  return {o, {}};
}

FixRun fixFromLog(const FixOptions& options, const tabrelix::fix::SightLog& log,
                  const tabrelix::fix::BodyLookup& lookup) {
  FixRun run{
      tabrelix::fix::fixOfLog(log, lookup, {options.atSec, options.interpolation, options.sigmaNm}),
      {}};
  run.logName = options.logPath == "-" ? "standard input" : options.logPath;
  return run;
}

FixOutcomeTexts workSightLog(const FixOptions& options, std::string_view logText,
                             const tabrelix::fix::BodyLookup& lookup) {
  FixOutcomeTexts texts;
  const std::string name = options.logPath == "-" ? "(standard input)" : options.logPath;
  const tabrelix::fix::SightLog log = tabrelix::fix::readSightLog(logText);
  if (!log.faults.empty()) {
    for (const auto& f : tabrelix::fix::everyFaultOf(log, lookup))
      texts.err += tabrelix::fix::formatLogFault(name, f) + "\n";
    texts.status = 65;
    return texts;
  }
  const FixRun run = fixFromLog(options, log, lookup);
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused)
    texts.err += name + ":" + std::to_string(s.line) + ": body: " + s.reason +
                 "; the sight is left out of the fix\n";
  if (run.sights.used.empty()) {
    texts.err +=
        name +
        ": no sight could be used, expected at least one sight of a body above the horizon\n";
    texts.status = 65;
    return texts;
  }

  if (options.plotPath) {
    try {
      texts.files.push_back(
          {*options.plotPath,
           draw::renderToBytes(plottingSheet(run), *draw::formatForFileName(*options.plotPath))});
    } catch (const draw::DrawError& error) {
      texts.err +=
          "tabrelix fix: cannot draw the plotting sheet: " + std::string(error.what()) + "\n";
      texts.status = 1;
      return texts;
    }
  }
  if (options.gpxPath) texts.files.push_back({*options.gpxPath, fixGpx(run)});
  switch (options.format) {
    case OutputFormat::text:
      texts.out = (options.forms ? workForms(run) : std::string()) + fixSummaryText(run);
      break;
    case OutputFormat::csv:
      texts.out = fixCsv(run);
      break;
    case OutputFormat::json:
      texts.out = fixJson(run);
      break;
  }
  return texts;
}

std::string fixHelpText() {
  return "Usage: tabrelix fix [OPTION]... SIGHTS\n"
         "Correct the sextant altitudes of a sight log, reduce each sight by the H.O. 208\n"
         "tables, and cross the lines of position in a fix by least squares.\n"
         "SIGHTS is a CSV sight log, or - for standard input (see tabrelix(1)).\n"
         "\n"
         "  --format=FORMAT        text (the default), csv or json\n"
         "  --forms                print each sight's whole work form first\n"
         "  --at=TIME              the time of the fix (UTC); the last sight's by default\n"
         "  --plot=FILE            draw the plotting sheet: FILE.svg, FILE.png or FILE.pdf\n"
         "  --gpx=FILE             the fix and the lines of position for a chart plotter\n"
         "  --interpolation=on|off d+b and Hc to tenths of a minute (on, the default)\n"
         "  --sigma=NM             a line's standard error for the ellipse (default 1.0)\n"
         "  --dut1=SECONDS         UT1 - UTC, from -0.9 to 0.9 (default 0)\n"
         "  --ephemeris=DIR        the folder of the almanac's ephemeris files\n"
         "  -h, --help             show this help and exit\n"
         "\n"
         "Exit status: 0 success (also when the lines give no fix), 2 bad argument,\n"
         "65 bad data in the sight log, 1 any other failure.\n";
}

}  // namespace tabrelix::cli::fix
