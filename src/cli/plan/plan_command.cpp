/*
 * Turns a plan's options, and the text of a sight log when there is one, into a request, has the
 * engine work it, and returns the report with an optional picture of the sky. planRequestOf either
 * fills the request or leaves it empty beside a fault, and workPlan goes on only with a request.
 * The log's text, the almanac and the time of making come in as arguments: planNeeds tells the
 * runner what a run wants, and planWork hands over what the runner got.
 */
#include "cli/plan/plan_command.h"

#include <algorithm>
#include <string>

#include "cli/companion_runner.h"
#include "cli/log_file.h"
#include "cli/plan/plan_records.h"
#include "cli/plan/plan_report.h"
#include "cli/plan/sky_chart.h"
#include "cli/time_of_making.h"
#include "cli/version.h"
#include "draw/paper_fit.h"
#include "draw/render.h"
#include "fix/log_settings.h"
#include "fix/sight_log.h"

namespace tabrelix::cli::plan {

namespace {

namespace engine = tabrelix::plan;
constexpr std::string_view commandName = "tabrelix plan";

// True when the only faults of `log` are that it has no header or no
// sights yet: a log written before the sights, whose settings a plan reads.
bool writtenBeforeItsSights(const tabrelix::fix::SightLog& log) {
  // Without both DR settings the log is no use to a plan, whatever its faults. An empty fault list
  // would pass all_of too, so the caller tests for that first.
  return log.settings.drLatDeg && log.settings.drLonDeg &&
         std::all_of(log.faults.begin(), log.faults.end(),
                     [](const tabrelix::fix::LogFault& f) { return f.column == "log"; });
}

}  // namespace

PlanRequestReading planRequestOf(const PlanOptions& o,
                                 const std::optional<std::string_view>& logText) {
  PlanRequestReading reading;
  ship::GivenSettings given = o.given;
  if (logText) {
    const tabrelix::fix::SightLog log = tabrelix::fix::readSightLog(*logText);
    const std::string name = logNameOfFaults(*o.logPath);
    if (!log.faults.empty() && !writtenBeforeItsSights(log)) {
      // Every fault goes out at once, one to a line, so that the log can be mended in one go.
      for (const auto& f : log.faults)
        reading.fault.err += tabrelix::fix::formatLogFault(name, f) + "\n";
      reading.fault.status = 65;
      return reading;
    }
    // From here on `given` stands for options and log together; the DR, its time and the zone must
    // be read from it, not from o.given.
    given = tabrelix::fix::optionsOverLog(o.given, log);
    if (!given.dr()) {
      reading.fault =
          failedOutcome(commandName, name + ": no dr_lat and dr_lon settings, expected the DR", 65);
      return reading;
    }
  }
  if (!given.dr()) {  // readPlanOptions asks for --dr without a log
    reading.fault.err = usageErrorText(commandName, "missing --dr LAT,LON");
    reading.fault.status = 2;
    return reading;
  }
  engine::PlanRequest r;
  // A DR time from the options or the log is kept; the fallback is for neither having one. With
  // both --at and --date, --at sets it.
  if (!given.drTimeSec) {
    // Without a DR time the ship is at the DR at the plan's instant, or at
    // the local noon of the twilight's date.
    if (!o.atSec && !o.date) {
      reading.fault.err =
          usageErrorText("tabrelix plan",
                         "--twilight needs --date, the ship's local date (the log has no dr_time)");
      reading.fault.status = 2;
      return reading;
    }
    given.drTimeSec =
        o.atSec ? *o.atSec : ship::shipNoon(*o.date, given.dr()->lonDeg, given.zoneHours);
  }
  // The DR time is filled by now on every path, so it can be dereferenced; the twilight's date
  // below may in turn be taken from it.
  r.track = ship::trackOf(given, *given.drTimeSec);
  r.atSec = o.atSec;
  // The ship's date: --date, or the DR time's by the zone she keeps (else
  // by the mean time at the DR).
  if (o.twilight) {
    r.twilight = engine::TwilightQuestion{
        *o.twilight,
        o.date ? *o.date : ship::shipDateAt(r.track.drTimeSec, r.track.dr.lonDeg, given.zoneHours),
        given.zoneHours};
  }
  r.sextant = ship::sextantOf(given);
  r.limits = o.limits;
  r.sigmaNm = o.sigmaNm;
  r.setsShown = o.setsShown;
  // The question is put only when both figures are there; otherwise identify stays empty.
  if (o.identifyDeg && o.bearingDeg)
    r.identify = engine::IdentifyQuestion{*o.identifyDeg, !o.identifyHo, *o.bearingDeg};
  r.dut1Sec = o.almanac.ut1MinusUtcS();
  reading.request = r;
  reading.zoneHours = given.zoneHours;
  return reading;
}

CommandOutcome workPlan(const PlanOptions& options, const std::optional<std::string_view>& logText,
                        const almanac::Almanac& almanac, std::string_view created) {
  // Help and version are answered before the log or the almanac is touched, so they work whatever
  // state those are in.
  if (options.help) return {0, planHelpText(), {}, {}};
  if (options.version) return {0, versionNotice(), {}, {}};
  PlanRequestReading reading = planRequestOf(options, logText);
  if (!reading.request) return reading.fault;
  const engine::PlanRequest& request = *reading.request;
  const auto plan = engine::makeSightPlan(almanac, request);
  if (!plan) return failedOutcome(commandName, plan.reason());
  // The report is written from this context beside the plan, and its zone, sextant, limits and
  // track are those of the merged request, not the bare options.
  PlanReportContext context;
  context.zoneHours = reading.zoneHours;
  if (request.twilight) context.localDate = request.twilight->localDate;
  context.sextant = request.sextant;
  context.limits = request.limits;
  context.sigmaNm = request.sigmaNm;
  context.all = options.all;
  context.courseDeg = request.track.courseDeg;
  context.speedKn = request.track.speedKn;
  context.identify = request.identify;
  CommandOutcome outcome;
  if (options.skyPath) {
    // A plan can succeed without a sky, when the twilight has no time; that is a failure only if a
    // picture was asked for.
    if (!plan->sky)
      return failedOutcome(commandName, "no sky to draw: the twilight gives no time (give --at)");
    try {
      draw::Drawing chart = skyChart(*plan, context);
      // The stamp is passed in rather than read from a clock, so the same inputs and stamp go into
      // the drawing each time.
      chart.info.created = std::string(created);
      const draw::Format format = *draw::formatForFileName(*options.skyPath);
      // Only a PDF has a paper to fit; other formats keep the drawing's own size.
      if (format == draw::Format::pdf)
        chart = draw::fittedToPaper(chart, {options.paper.widthPt, options.paper.heightPt});
      outcome.files.push_back(
          {*options.skyPath, draw::renderToBytes(chart, format, {.pngDotsPerInch = 144})});
    } catch (const draw::DrawError& error) {
      return failedOutcome(commandName, "cannot draw the sky: " + std::string(error.what()));
    }
  }
  // Reached only once any picture is rendered, so a failed drawing returns neither report nor
  // file.
  switch (options.format) {
    case OutputFormat::text:
      outcome.out = planText(*plan, context);
      outcome.outIsText = true;
      break;
    case OutputFormat::csv:
      outcome.out = planCsv(*plan, context);
      break;
    case OutputFormat::json:
      outcome.out = planJson(*plan, context);
      break;
  }
  return outcome;
}

namespace {

// What a run needs: the sight log when one is given, the almanac, the sky's file.
RunNeeds planNeeds(const PlanOptions& options) {
  RunNeeds needs;
  // Help comes before version, the same order as in workPlan.
  if (options.help)
    needs.standard = StandardAction::help;
  else if (options.version)
    needs.standard = StandardAction::version;
  needs.logPath = options.logPath;
  needs.ephemeris = options.almanac.ephemeris;
  if (options.skyPath) needs.outputs.push_back({"sky", *options.skyPath});
  // The time of making goes only into the picture, so a run without one needs no stamp.
  needs.stamped = options.skyPath.has_value();
  return needs;
}

CommandOutcome planWork(const PlanOptions& options, CompanionInputs& inputs) {
  // The view points into inputs.logText without copying it, so inputs must outlive the call.
  return workPlan(options,
                  inputs.logText ? std::optional<std::string_view>(*inputs.logText) : std::nullopt,
                  *inputs.almanac, isoTimeOf(inputs.madeAt));
}

constexpr Companion<PlanOptions> planCompanion{
    .command = commandName,
    .log = LogKind::sightLog,
    .read = readPlanOptions,
    .help = planHelpText,
    .needs = planNeeds,
    .work = planWork,
};

}  // namespace

int runPlan(std::span<const std::string_view> arguments) {
  return runCompanion(planCompanion, arguments);
}

}  // namespace tabrelix::cli::plan
