#include "cli/fix/fix_command.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cells/log_values.h"
#include "cli/arguments.h"
#include "cli/companion_runner.h"
#include "cli/fix/fix_records.h"
#include "cli/fix/fix_report.h"
#include "cli/fix/fix_run.h"
#include "cli/fix/gpx_output.h"
#include "cli/fix/line_sources.h"
#include "cli/fix/nmea_feed.h"
#include "cli/fix/nmea_output.h"
#include "cli/fix/plotting_sheet.h"
#include "cli/log_file.h"
#include "cli/report_text.h"
#include "cli/time_of_making.h"
#include "core/angle_text.h"
#include "draw/paper_fit.h"
#include "draw/render.h"
#include "fix/almanac_lookup.h"
#include "fix/log_fix.h"
#include "fix/unknown_bodies.h"
#include "sight/work_form.h"

namespace tabrelix::cli::fix {

namespace {

// Every sight's work form, as plain mode shows it, each after a heading line.
void writeWorkForms(const FixRun& run, const OutputSink& sink) {
  StreamedText out(sink);
  for (std::size_t i = 0; i < run.result.lines.size(); ++i) {
    const tabrelix::fix::LineOfPosition lop = run.line(i);
    const auto& s = run.sights.used[i];
    // A latitude sight is worked by its rule: its form would be the one of
    // the body that stands for its parallel in the fix, not the navigator's.
    const bool byRule =
        i < run.latitudes.size() && run.latitudes[i] && run.latitudes[i]->refusal.empty();
    out += std::string(byRule       ? "Latitude"
                       : lop.circle ? "Circle of position"
                                    : "Work form") +
           ": line " + std::to_string(s.logged.line) + ", " + s.figures.name +
           (run.timed ? " at " + almanac::formatUtcText(s.logged.timeSec) : ", no time logged") +
           "\n";
    if (byRule) {
      out += wrapped(latitudeSightText(run, i), 80, 2);
    } else if (lop.circle) {
      out += wrapped(circleSightText(run, i), 80, 2);
    } else {
      const auto form =
          tabrelix::fix::workFormOf(lop, run.sightForFix(i), run.request.interpolation);
      out += sight::workFormText(form.inputs, form.reduction);
    }
    out += "\n";
    out.handOnIfLarge();
  }
  out.handOn();
}

// Names each sight logged with "?" for its body, from its Hs and bearing
// seen from the DR of its time, and says so on standard error; one that
// cannot be named is a fault of the log (status 65).
void nameAndReportUnknownBodies(tabrelix::fix::SightLog& log,
                                const tabrelix::fix::BodyLookup& lookup, const std::string& logName,
                                CommandOutcome& texts) {
  const auto identify = [&](const tabrelix::fix::LoggedSight& s,
                            const tabrelix::ship::GeoPoint& dr) {
    return tabrelix::fix::identifyLoggedSight(lookup, s, dr);
  };
  for (const auto& [line, id] : tabrelix::fix::nameUnknownBodies(log, identify)) {
    const std::string where = logName + ":" + std::to_string(line) + ": body: ";
    if (!id) {
      texts.err += where + id.reason() + "\n";
      texts.status = 65;
      continue;
    }
    texts.err += where + "'?' is taken for " + id->body + ", " + fixed(id->arcDeg, 1) +
                 "° from its Hs and bearing" +
                 (id->nextBody.empty()
                      ? std::string()
                      : " (next: " + id->nextBody + ", " + fixed(id->nextArcDeg, 1) + "°)") +
                 "\n";
  }
}

// How the options ask for the fix to be worked.
tabrelix::fix::LogFixSettings logFixSettingsOf(const FixOptions& options) {
  return {options.atSec,      options.interpolation,    options.sigmaNm,
          options.singlePass, options.correctionsAlone, options.runs};
}

}  // namespace

namespace {

// The engine's fix as the renderers take it, with the log's name and how it was asked for.
FixRun fixRunOf(const FixOptions& options, tabrelix::fix::LogFix fix, bool correctionsAlone) {
  FixRun run{std::move(fix), {}};
  run.logName = options.logPath == "-" ? "standard input" : options.logPath;
  run.correctionsAlone = correctionsAlone;
  run.atGiven = options.atSec.has_value();
  return run;
}

}  // namespace

FixRun fixFromLog(const FixOptions& options, tabrelix::fix::SightLog log,
                  const tabrelix::fix::BodyLookup& lookup) {
  const tabrelix::fix::LogFixSettings settings = logFixSettingsOf(options);
  const bool correctionsAlone = tabrelix::fix::correctionsAlone(log, settings);
  return fixRunOf(options, tabrelix::fix::fixOfLog(std::move(log), lookup, settings),
                  correctionsAlone);
}

namespace {

// The DR given (from gpsd) in place of the log's: its place and time, and
// its course and speed where it has them (the log's kept where not).
void takeGivenDr(const tabrelix::nmea::GpsdDr& dr, tabrelix::fix::SightLog& log) {
  log.hasDr = true;
  log.drLatDeg = dr.at.latDeg;
  log.drLonDeg = dr.at.lonDeg;
  log.drTimeSec = dr.timeSec;
  if (dr.courseDeg) log.courseDeg = *dr.courseDeg;
  if (dr.speedKn) log.speedKn = *dr.speedKn;
}

// The work of a log from its text: its faults, or its fix and outputs.
// `releaseText` is called once the text is needed no more (a log of a
// million sights is 46 MB that the rest of the work need not hold).
CommandOutcome workLogText(const FixOptions& options, std::string_view text,
                           const std::function<void()>& releaseText,
                           const tabrelix::fix::BodyLookup& lookup,
                           std::optional<almanac::UtcSeconds> nowSec);

// The outcome with its standard output written into it.
CommandOutcome gathered(CommandOutcome outcome) {
  if (outcome.writeOut) {
    const auto writeOut = std::move(outcome.writeOut);
    outcome.writeOut = nullptr;
    writeOut(gatherInto(outcome.out));
  }
  return outcome;
}

}  // namespace

CommandOutcome workSightLog(const FixOptions& options, std::string_view logText,
                            const tabrelix::fix::BodyLookup& lookup,
                            std::optional<almanac::UtcSeconds> nowSec) {
  return gathered(workLogText(
      options, logText, [] {}, lookup, nowSec));
}

CommandOutcome workSightLog(const FixOptions& options, std::string&& logText,
                            const tabrelix::fix::BodyLookup& lookup,
                            std::optional<almanac::UtcSeconds> nowSec) {
  return gathered(workSightLogStreamed(options, std::move(logText), lookup, nowSec));
}

CommandOutcome workSightLogStreamed(const FixOptions& options, std::string&& logText,
                                    const tabrelix::fix::BodyLookup& lookup,
                                    std::optional<almanac::UtcSeconds> nowSec) {
  return workLogText(
      options, logText, [&] { std::string().swap(logText); }, lookup, nowSec);
}

namespace {

// A log with faults: every fault a fix would meet, in line order and
// bounded as the log's own (status 65).
CommandOutcome logFaultsOutcome(const tabrelix::fix::FaultList& faults, const std::string& name) {
  CommandOutcome texts;
  for (const auto& f : faults.kept) texts.err += tabrelix::fix::formatLogFault(name, f) + "\n";
  if (faults.notKept != 0) texts.err += tabrelix::fix::moreFaultsLine(faults.notKept) + "\n";
  texts.status = 65;
  return texts;
}

// Each sight the fix refused, said on standard error as a fault of the log.
// With no sight left there is no fix to leave them out of: the refusals are
// then the log's faults, each saying what it needs, and the status is 65.
void reportRefusals(const FixRun& run, const std::string& name, CommandOutcome& texts) {
  const bool noneUsed = run.sights.used.empty();
  tabrelix::fix::FaultList refusals;
  for (const tabrelix::fix::RefusedSight& s : run.sights.refused)
    refusals.add({s.line, s.column, s.reason});
  for (const tabrelix::fix::LogFault& f : refusals.kept)
    texts.err += tabrelix::fix::formatLogFault(name, f) +
                 (noneUsed ? "\n" : "; the sight is left out of the fix\n");
  if (refusals.notKept != 0) texts.err += tabrelix::fix::moreFaultsLine(refusals.notKept) + "\n";
  if (noneUsed) texts.status = 65;
}

// The plotting sheet drawn for `path`, among the files to write; a sheet
// that cannot be drawn is a failure (status 1).
void addPlottingSheet(const FixRun& run, const std::string& path, const NamedPaper& paper,
                      std::optional<almanac::UtcSeconds> madeSec, CommandOutcome& texts) {
  try {
    // Laying the sheet out measures its labels: the drawing object is loaded already here.
    draw::Drawing sheet = plottingSheet(run);
    if (madeSec) sheet.info.created = almanac::formatUtc(almanac::utcDateTimeAt(*madeSec));
    const draw::Format format = *draw::formatForFileName(path);
    // A PDF is a sheet of paper, laid across it; a picture the sheet alone.
    if (format == draw::Format::pdf)
      sheet = draw::fittedToPaper(sheet, draw::landscape({paper.widthPt, paper.heightPt}));
    texts.files.push_back({path, draw::renderToBytes(sheet, format)});
  } catch (const draw::DrawError& error) {
    texts.err +=
        "tabrelix fix: cannot draw the plotting sheet: " + std::string(error.what()) + "\n";
    texts.status = 1;
  }
}

// Standard output in the format asked for. The summary of a million sights
// is 200 MB, their CSV 600 MB and their JSON 1.5 GB: each is handed on a
// block at a time as it is made, never held whole.
void setStandardOutput(const std::shared_ptr<const FixRun>& shared, const FixOptions& options,
                       CommandOutcome& texts) {
  switch (options.format) {
    case OutputFormat::text:
      texts.outIsText = true;
      texts.writeOut = [shared, forms = options.forms](const OutputSink& sink) {
        if (forms) writeWorkForms(*shared, sink);
        writeFixSummary(*shared, sink);
      };
      break;
    case OutputFormat::csv:
      texts.writeOut = [shared](const OutputSink& sink) { writeFixCsv(*shared, sink); };
      break;
    case OutputFormat::json:
      texts.writeOut = [shared](const OutputSink& sink) { writeFixJson(*shared, sink); };
      break;
  }
}

// The line that closes a list of hand figures' warnings cut short: "… and
// 1,234 more hand figures far from the almanac's (each in its sight's row)".
std::string moreWarningsLine(std::size_t notSaid) {
  return "\u2026 and " + tabrelix::fix::countText(notSaid) +
         (notSaid == 1 ? " more hand figure" : " more hand figures") +
         " far from the almanac's (each in its sight's row)";
}

// The outputs of a log's fix, `texts` carrying what was said of the log before it.
CommandOutcome workFix(const FixOptions& options, FixRun worked, const std::string& name,
                       CommandOutcome texts, std::optional<almanac::UtcSeconds> nowSec) {
  // Shared with the writer of standard output, which runs once the files are written.
  const auto shared = std::make_shared<const FixRun>(std::move(worked));
  const FixRun& run = *shared;
  reportRefusals(run, name, texts);
  if (texts.status != 0) return texts;
  if (run.correctionsAlone &&
      (options.plotPath || options.gpxPath || options.nmea || options.feed)) {
    texts.err +=
        "tabrelix fix: the log gives no DR (dr_lat, dr_lon), so no line of position "
        "is worked and there is no plotting sheet, GPX file or NMEA fix to write\n";
    texts.status = 65;
    return texts;
  }
  if (options.plotPath) addPlottingSheet(run, *options.plotPath, options.paper, nowSec, texts);
  if (texts.status != 0) return texts;
  if (options.gpxPath && *options.gpxPath == "-") {
    texts.out = fixGpx(run, nowSec);  // standard output is the GPX's alone
    return texts;
  }
  if (options.gpxPath) texts.files.push_back({*options.gpxPath, fixGpx(run, nowSec)});
  // The summary carries its warnings; beside CSV and JSON they are said on
  // standard error too, where a reader of the data sees them: the first
  // ones, as a log's faults are, and the count of the rest (each is in its
  // sight's row as well).
  if (options.format != OutputFormat::text || options.nmea) {
    std::size_t said = 0;
    forEachHandFigureWarning(run, [&](const std::string& warning) {
      if (++said <= tabrelix::fix::kFaultsKept) texts.err += warning + "\n";
    });
    if (said > tabrelix::fix::kFaultsKept)
      texts.err += moreWarningsLine(said - tabrelix::fix::kFaultsKept) + "\n";
  }
  if (options.feed) {
    const auto fix = fixToFeed(run);
    if (!fix) {
      texts.err += "tabrelix fix: " + fix.reason() + " as an NMEA feed\n";
      texts.status = 1;
      return texts;
    }
    texts.thenRun = [fix = *fix, destination = *options.feed,
                     as = options.as.value_or(tabrelix::nmea::FeedAs::target)] {
      return runNmeaFeed(fix, destination, as);
    };
    // The feed on standard output is standard output's alone.
    if (options.feed->kind == FeedDestination::Kind::standardOutput) return texts;
  }
  if (options.nmea) {
    const auto fix = fixToFeed(run);
    if (fix)
      texts.out = tabrelix::nmea::fixSentences(*fix, options.as);
    else
      texts.err += "tabrelix fix: " + fix.reason() + " as NMEA sentences\n";
    return texts;
  }
  setStandardOutput(shared, options, texts);
  return texts;
}

CommandOutcome workLogText(const FixOptions& options, std::string_view text,
                           const std::function<void()>& releaseText,
                           const tabrelix::fix::BodyLookup& lookup,
                           std::optional<almanac::UtcSeconds> nowSec) {
  const std::string name = logNameOfFaults(options.logPath);
  const tabrelix::fix::LogFixSettings settings = logFixSettingsOf(options);
  // Each sight prepared as it is read: the log is never held as logged sights.
  tabrelix::fix::PreparedLog read =
      tabrelix::fix::readPreparedLog(text, lookup, settings, options.givenDr.has_value());
  if (!read.log.faults.empty()) {
    read = {};  // its sights let go before it is read again for the faults of each
    return logFaultsOutcome(tabrelix::fix::everyFaultOfText(text, lookup, settings), name);
  }
  releaseText();
  if (options.givenDr) takeGivenDr(*options.givenDr, read.log);
  CommandOutcome texts;
  if (!read.unnamed.empty()) {
    tabrelix::fix::SightLog unnamed = read.log;
    unnamed.sights = std::move(read.unnamed);
    nameAndReportUnknownBodies(unnamed, lookup, name, texts);
    if (texts.status != 0) return texts;
    read.unnamed = std::move(unnamed.sights);
    tabrelix::fix::placeNamedSights(read, lookup, settings);
  }
  const bool correctionsAlone = tabrelix::fix::correctionsAlone(read.log, settings);
  FixRun run = fixRunOf(options, tabrelix::fix::fixOfPreparedLog(std::move(read), lookup, settings),
                        correctionsAlone);
  return workFix(options, std::move(run), name, std::move(texts), nowSec);
}

// What a run needs: the sight log, the almanac, and the sheet and the GPX
// file (standard output, "-", is no file).
RunNeeds fixNeeds(const FixOptions& options) {
  RunNeeds needs;
  needs.standard = options.standard;
  needs.logPath = options.logPath;
  needs.ephemeris = options.almanac.ephemeris;
  if (options.plotPath) needs.outputs.push_back({"plot", *options.plotPath});
  if (options.gpxPath && *options.gpxPath != "-")
    needs.outputs.push_back({"gpx", *options.gpxPath});
  needs.stamped = options.plotPath || options.gpxPath;
  return needs;
}

// The work, after the one read of the outside world the runner does not
// do for it: the DR from gpsd, when asked for (said on standard error).
CommandOutcome fixWork(const FixOptions& given, CompanionInputs& inputs) {
  FixOptions options = given;
  std::string said;
  if (options.drFrom) {
    const auto dr = readDrFromGpsd(*options.drFrom);
    if (!dr) return failedOutcome("tabrelix fix", dr.reason());
    options.givenDr = *dr;
    said = "tabrelix fix: the DR from gpsd: " + latitudeText(dr->at.latDeg, 2) + " " +
           longitudeText(dr->at.lonDeg, 2) + " at " + almanac::formatUtcText(dr->timeSec) +
           (dr->courseDeg ? ", course " + fixed(*dr->courseDeg, 1) + "°" : std::string()) +
           (dr->speedKn ? ", speed " + fixed(*dr->speedKn, 1) + " kn" : std::string()) + "\n";
  }
  CommandOutcome outcome = workSightLogStreamed(
      options, std::move(*inputs.logText),
      tabrelix::fix::almanacLookup(*inputs.almanac, options.almanac.ut1MinusUtcS()),
      utcSecondsOf(inputs.madeAt));
  outcome.err = forTheUsersLocale(said) + outcome.err;
  return outcome;
}

constexpr Companion<FixOptions> fixCompanion{
    .command = "tabrelix fix",
    .log = LogKind::sightLog,
    .read = readFixOptions,
    .help = fixHelpText,
    .needs = fixNeeds,
    .work = fixWork,
};

}  // namespace

int runFix(std::span<const std::string_view> arguments) {
  return runCompanion(fixCompanion, arguments);
}

}  // namespace tabrelix::cli::fix
