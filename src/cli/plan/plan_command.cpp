#include "cli/plan/plan_command.h"

#include <algorithm>
#include <string>

#include "cli/companion_runner.h"
#include "cli/log_file.h"
#include "cli/plan/plan_records.h"
#include "cli/plan/plan_report.h"
#include "cli/plan/sky_chart.h"
#include "cli/version.h"
#include "draw/render.h"
#include "fix/sight_log.h"

namespace tabrelix::cli::plan {

namespace {

namespace engine = tabrelix::plan;
constexpr std::string_view commandName = "tabrelix plan";

// The sextant of the options, over the log's settings (or its first
// sight's, where the log gives them in its columns only).
ship::SextantSetting sextantOf(const PlanOptions& o, const tabrelix::fix::SightLog* sightLog) {
  ship::SextantSetting s;
  if (sightLog && !sightLog->sights.empty()) {  // a log that gives them by sight only
    const auto& first = sightLog->sights.front();
    s = {first.sextant.heightOfEyeM, first.sextant.indexErrorMin, first.sextant.temperatureC,
         first.sextant.pressureHpa, s.limb};
  }
  if (sightLog) {
    const tabrelix::fix::LogSettings* log = &sightLog->settings;
    s.heightOfEyeM = log->heightOfEyeM.value_or(s.heightOfEyeM);
    s.indexErrorMin = log->indexErrorMin.value_or(s.indexErrorMin);
    s.temperatureC = log->temperatureC.value_or(s.temperatureC);
    s.pressureHpa = log->pressureHpa.value_or(s.pressureHpa);
  }
  s.heightOfEyeM = o.heightOfEyeM.value_or(s.heightOfEyeM);
  s.indexErrorMin = o.indexErrorMin.value_or(s.indexErrorMin);
  s.temperatureC = o.temperatureC.value_or(s.temperatureC);
  s.pressureHpa = o.pressureHpa.value_or(s.pressureHpa);
  s.limb = o.limb;
  return s;
}

// True when the only faults of `log` are that it has no header or no
// sights yet: a log written before the sights, whose settings a plan reads.
bool writtenBeforeItsSights(const tabrelix::fix::SightLog& log) {
  return log.settings.drLatDeg && log.settings.drLonDeg &&
         std::all_of(log.faults.begin(), log.faults.end(),
                     [](const tabrelix::fix::LogFault& f) { return f.column == "log"; });
}

// 00:00 of the UTC date of `t`.
almanac::UtcDateTime dateOf(almanac::UtcSeconds t) {
  return almanac::atSecondsOfDay(almanac::utcDateTimeAt(t), 0);
}

}  // namespace

PlanRequestReading planRequestOf(const PlanOptions& o,
                                 const std::optional<std::string_view>& logText) {
  engine::PlanRequest r;
  std::optional<tabrelix::fix::SightLog> log;
  if (logText) {
    log = tabrelix::fix::readSightLog(*logText);
    if (!log->faults.empty() && !writtenBeforeItsSights(*log)) {
      PlanRequestReading bad;
      const std::string name = logNameOfFaults(*o.logPath);
      for (const auto& f : log->faults)
        bad.fault.err += tabrelix::fix::formatLogFault(name, f) + "\n";
      bad.fault.status = 65;
      return bad;
    }
    const tabrelix::fix::LogSettings& set = log->settings;
    r.track.dr = {*set.drLatDeg, *set.drLonDeg};
    r.track.courseDeg = set.courseDeg.value_or(0);
    r.track.speedKn = set.speedKn.value_or(0);
    if (log->faults.empty()) {
      r.track.drTimeSec = log->drTimeSec;
      r.track.changes = log->changes;
    } else {
      r.track.drTimeSec = set.drTimeSec.value_or(o.atSec.value_or(0));
    }
  }
  if (o.dr) r.track.dr = *o.dr;
  if (o.courseDeg) r.track.courseDeg = *o.courseDeg;
  if (o.speedKn) r.track.speedKn = *o.speedKn;
  if (o.drTimeSec) {
    r.track.drTimeSec = *o.drTimeSec;
    r.track.changes.clear();
  } else if (!log || (!log->settings.drTimeSec && log->sights.empty())) {
    // Without a DR time the ship is at the DR at the plan's instant, or at
    // the local noon of the twilight's date.
    if (!o.atSec && !o.date) {
      PlanRequestReading bad;
      bad.fault.err =
          usageErrorText("tabrelix plan",
                         "--twilight needs --date, the ship's local date (the log has no dr_time)");
      bad.fault.status = 2;
      return bad;
    }
    r.track.drTimeSec =
        o.atSec ? *o.atSec
                : almanac::utcSecondsOf(*o.date) + 43200.0 - r.track.dr.lonDeg / 15.0 * 3600.0;
  }
  r.atSec = o.atSec;
  if (o.twilight) {
    r.twilight = engine::TwilightQuestion{
        *o.twilight,
        o.date ? *o.date : dateOf(r.track.drTimeSec + r.track.dr.lonDeg / 15.0 * 3600.0)};
  }
  r.sextant = sextantOf(o, log ? &*log : nullptr);
  r.limits = o.limits;
  r.sigmaNm = o.sigmaNm;
  r.setsShown = o.setsShown;
  if (o.identifyDeg && o.bearingDeg)
    r.identify = engine::IdentifyQuestion{*o.identifyDeg, !o.identifyHo, *o.bearingDeg};
  r.dut1Sec = o.dut1Sec;
  return {r, {}};
}

CommandOutcome workPlan(const PlanOptions& options, const std::optional<std::string_view>& logText,
                        const almanac::Almanac& almanac) {
  if (options.help) return {0, planHelpText(), {}, {}};
  if (options.version) return {0, versionNotice(), {}, {}};
  PlanRequestReading reading = planRequestOf(options, logText);
  if (!reading.request) return reading.fault;
  const engine::PlanRequest& request = *reading.request;
  const auto plan = engine::makeSightPlan(almanac, request);
  if (!plan) return failedOutcome(commandName, plan.reason());
  PlanReportContext context;
  context.zoneHours = options.zoneHours;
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
    if (!plan->sky)
      return failedOutcome(commandName, "no sky to draw: the twilight gives no time (give --at)");
    try {
      outcome.files.push_back(
          {*options.skyPath,
           draw::renderToBytes(skyChart(*plan, context), *draw::formatForFileName(*options.skyPath),
                               {.pngDotsPerInch = 144})});
    } catch (const draw::DrawError& error) {
      return failedOutcome(commandName, "cannot draw the sky: " + std::string(error.what()));
    }
  }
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
  if (options.help)
    needs.standard = StandardAction::help;
  else if (options.version)
    needs.standard = StandardAction::version;
  needs.logPath = options.logPath;
  needs.ephemeris = EphemerisFolder{options.ephemerisPath, options.ephemerisGiven};
  if (options.skyPath) needs.outputs.push_back({"sky", *options.skyPath});
  return needs;
}

CommandOutcome planWork(const PlanOptions& options, CompanionInputs& inputs) {
  return workPlan(options,
                  inputs.logText ? std::optional<std::string_view>(*inputs.logText) : std::nullopt,
                  *inputs.almanac);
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
