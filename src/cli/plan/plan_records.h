#pragma once

#include <string>

#include "cli/output_record.h"
#include "cli/plan/plan_report.h"
#include "plan/sight_plan.h"

// The rows of a sight plan as records of named fields: each twilight event,
// each body, each set and each candidate of an identification. CSV and JSON
// are both written from them, so that they carry the same fields.
namespace tabrelix::cli::plan {

// One table: a first column "record" (event, body, set, candidate), then every field.
std::string planCsv(const tabrelix::plan::SightPlan& plan, const PlanReportContext& context);

// One object: "twilight" (null without --twilight), "sky" (its instant and
// place, null when there is none), "bodies", "sets", "candidates".
std::string planJson(const tabrelix::plan::SightPlan& plan, const PlanReportContext& context);

}  // namespace tabrelix::cli::plan
