#pragma once

#include <optional>
#include <string>

#include "cli/output_format.h"
#include "plan/sight_plan.h"

// A sight plan as a person reads it (80 columns), or every figure in full
// as CSV or JSON.
namespace tabrelix::cli::plan {

// What the report says of the plan besides its figures.
struct PlanReportContext {
  std::optional<double> zoneHours;                // ZD: zone time shown beside UTC
  std::optional<almanac::UtcDateTime> localDate;  // the twilight's local date
  tabrelix::ship::SextantSetting sextant;
  tabrelix::plan::PlanLimits limits;
  double sigmaNm = 1.0;
  bool all = false;  // bodies below the horizon shown too
  double courseDeg = 0;
  double speedKn = 0;
  std::optional<tabrelix::plan::IdentifyQuestion> identify;
};

std::string planText(const tabrelix::plan::SightPlan& plan, const PlanReportContext& context);

// A time as the plan shows it: "2026-06-22 04:25:00 UTC", with the zone
// time after it when a zone is given: "2026-06-22 04:25:00 UTC  18:25:00 ZT".
std::string planTimeText(almanac::UtcSeconds t, const std::optional<double>& zoneHours);

// The note of a body in words, e.g. "below 15°: refraction uncertain".
std::string noteText(tabrelix::plan::BodyNote note, const tabrelix::plan::PlanLimits& limits);

}  // namespace tabrelix::cli::plan
