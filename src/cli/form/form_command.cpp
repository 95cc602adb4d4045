#include "cli/form/form_command.h"

#include <string>
#include <utility>

#include "cli/companion_runner.h"
#include "cli/form/form_report.h"
#include "core/angle_text.h"
#include "fix/almanac_lookup.h"
#include "fix/log_fix.h"
#include "ship/horizon.h"

namespace tabrelix::cli::form {

namespace {

constexpr std::string_view commandName = "tabrelix form";

// The option a refusal of the fix's preparation is about: the cell of the
// log it names is an option here.
std::string optionOfCell(std::string_view column) {
  if (column == "hs") return "--hs";
  if (column == "limb") return "--limb";
  if (column == "body") return "BODY";
  return "--at";
}

// The one-sight log the request stands for: its DR at the sight's time
// (the ship stopped, so no run enters), the sight as the log would hold it.
tabrelix::fix::SightLog oneSightLog(const FormRequest& r, tabrelix::ship::Limb limb) {
  tabrelix::fix::SightLog log;
  log.drLatDeg = r.dr.latDeg;
  log.drLonDeg = r.dr.lonDeg;
  log.drTimeSec = log.untimedSec = r.atSec;
  tabrelix::fix::LoggedSight s;
  s.line = 1;
  s.limbWritten = true;
  s.body = r.body;
  s.timeSec = r.atSec;
  if (r.zoneHours) {
    s.time.kind = tabrelix::fix::TimeKind::zone;
    s.time.zoneHours = *r.zoneHours;
    s.time.readingSec = r.atSec - *r.zoneHours * 3600.0;
  }
  s.hsDeg = r.hsDeg;
  s.sextant = r.sextant;
  s.sextant.limb = limb;
  log.sights.push_back(std::move(s));
  return log;
}

// The sight worked as `tabrelix fix` works a log of it alone, or why not.
Result<WorkedSight> workSight(const FormRequest& r, const tabrelix::fix::BodyLookup& lookup) {
  const tabrelix::fix::BodyLookupResult found = lookup(r.body, r.atSec);
  if (!found.figures)
    return Failure{(found.unknownName ? "BODY: " : "--at: ") + found.figures.reason()};
  const tabrelix::fix::BodyFigures& body = *found.figures;
  // The Sun and the Moon by their lower limb unless told; a star or a
  // planet by its centre, and a limb given for one refused as the log does.
  const tabrelix::ship::Limb limb =
      r.limb.value_or(body.hasLimbs ? tabrelix::ship::Limb::lower : tabrelix::ship::Limb::centre);
  const tabrelix::ship::HorizonPlace place =
      tabrelix::ship::horizonPlace(body.ghaDeg, body.decDeg, r.dr);
  // A body this far below the celestial horizon cannot be in the sextant
  // at the DR: the time or the DR is wrong, not the sight.
  if (place.altitudeDeg < tabrelix::ship::lowestApparentAltitudeDeg)
    return Failure{body.name + " is below the horizon at the DR at " +
                   tabrelix::almanac::formatUtcText(r.atSec) + " (its altitude there " +
                   degreesMinutes(place.altitudeDeg) +
                   "), expected a body in sight: is --at the time in UTC (or --zone given), and "
                   "--dr the ship's?"};
  tabrelix::fix::LogFixSettings settings;
  settings.interpolation = r.interpolation;
  tabrelix::fix::LogFix run = tabrelix::fix::fixOfLog(oneSightLog(r, limb), lookup, settings);
  if (!run.sights.refused.empty()) {
    const tabrelix::fix::RefusedSight& refused = run.sights.refused.front();
    return Failure{optionOfCell(refused.column) + ": " + refused.reason};
  }
  WorkedSight worked{run.sights.used[0], run.line(0), {}, {}};
  // Polaris is worked by its rule for the latitude: the fix's line stands
  // for that parallel, so the form is the tables' working of the sight itself.
  if (!run.latitudes.empty() && run.latitudes[0] && run.latitudes[0]->refusal.empty()) {
    worked.ruleLatitudeDeg = run.latitudes[0]->latitudeDeg;
    worked.form.inputs = tabrelix::fix::formInputsFor(worked.line.dr, run.sights.used.forFix(0));
    worked.form.reduction = sight::reduceWholeSight(worked.form.inputs, run.request.interpolation);
    return worked;
  }
  worked.form =
      tabrelix::fix::workFormOf(worked.line, run.sightForFix(0), run.request.interpolation);
  // Within a few degrees of the zenith the fix works the sight as its
  // circle of position; the form still shows what the tables give there.
  if (worked.line.circle)
    worked.form.reduction = sight::reduceWholeSight(worked.form.inputs, run.request.interpolation);
  return worked;
}

}  // namespace

CommandOutcome workForm(const FormRequest& request, const tabrelix::fix::BodyLookup& lookup) {
  const Result<WorkedSight> worked = workSight(request, lookup);
  if (!worked) return {2, {}, usageErrorText(commandName, worked.reason()), {}};
  CommandOutcome outcome;
  outcome.out = formReport(request, *worked);
  outcome.outIsText = request.format == OutputFormat::text;
  return outcome;
}

namespace {

// What a run needs: the almanac.
RunNeeds formNeeds(const FormRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  needs.ephemeris = request.almanac.ephemeris;
  return needs;
}

CommandOutcome formWork(const FormRequest& request, CompanionInputs& inputs) {
  return workForm(request,
                  tabrelix::fix::almanacLookup(*inputs.almanac, request.almanac.ut1MinusUtcS()));
}

constexpr Companion<FormRequest> formCompanion{
    .command = commandName,
    .read = readFormRequest,
    .help = formHelpText,
    .needs = formNeeds,
    .work = formWork,
};

}  // namespace

int runForm(std::span<const std::string_view> arguments) {
  return runCompanion(formCompanion, arguments);
}

}  // namespace tabrelix::cli::form
