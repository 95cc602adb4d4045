#pragma once

#include "cli/plan/plan_report.h"
#include "draw/drawing.h"
#include "plan/sight_plan.h"

// The sky of a plan drawn as a navigator's star finder shows it, for draw/:
// the zenith at the centre, the altitude circles every 15° out to the
// horizon, azimuths every 10° round it (labelled every 30°, north at the
// top, east to the right as on a star finder's template), each body above
// the horizon as a dot sized by its magnitude with its name beside it (no
// two labels overlapping), the Moon's lit part toward the Sun, the bodies
// of the best set ringed, and the DR, the time and the twilight in the title.
namespace tabrelix::cli::plan {

// The drawing of `plan`'s sky (which must have one).
draw::Drawing skyChart(const tabrelix::plan::SightPlan& plan, const PlanReportContext& context);

}  // namespace tabrelix::cli::plan
