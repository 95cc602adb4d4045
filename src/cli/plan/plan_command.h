#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/plan/plan_request.h"
#include "plan/sight_plan.h"

// `tabrelix plan`: the sights planned before the sextant comes out. Split as
// the other companions are: the options read from the words, the plan
// worked into texts and file contents with no I/O, and the companion's
// entry, by which the runner (cli/companion_runner.h) reads the log, opens
// the almanac and writes.
namespace tabrelix::cli::plan {

// The engine's request from the options and, when one is given, the sight
// log's text (its settings give the DR, its time, course and speed, the
// height of eye, index error, temperature and pressure, or its first sight
// those it gives in columns only; a log of settings alone will do; the
// options override them). Empty with the outcome's fault when the log is bad.
struct PlanRequestReading {
  std::optional<tabrelix::plan::PlanRequest> request;
  std::optional<double> zoneHours;  // the ZD of --zone, else of the log: zone time shown too
  CommandOutcome fault;
};
PlanRequestReading planRequestOf(const PlanOptions& options,
                                 const std::optional<std::string_view>& logText);

// Works the plan; nothing is written here. `created` is the time a PDF of
// the sky says it was made (ISO 8601; empty, its drawing's).
CommandOutcome workPlan(const PlanOptions& options, const std::optional<std::string_view>& logText,
                        const almanac::Almanac& almanac, std::string_view created = {});

// The whole command, on the words after `plan`; returns the exit status.
int runPlan(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::plan
