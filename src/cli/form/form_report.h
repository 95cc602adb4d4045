#pragma once

#include <optional>
#include <string>

#include "cli/form/form_request.h"
#include "fix/prepared_sight.h"
#include "fix/running_fix.h"

// One sight's form as text (its almanac figures, the corrections, the work
// form as `fix --forms` prints it) or as one record in CSV or JSON.
namespace tabrelix::cli::form {

// A sight worked from the DR: its figures and corrections as the fix
// prepares them, its line and its work form as the fix reduces it.
struct WorkedSight {
  tabrelix::fix::PreparedSight sight;
  tabrelix::fix::LineOfPosition line;
  tabrelix::fix::LineWorkForm form;
  // Polaris: the latitude the fix finds by the Polaris rule, which it works
  // in place of the tables' line (the form is then the tables' working
  // alone, and `line` not the sight's own).
  std::optional<double> ruleLatitudeDeg;
};

// The report in the request's format.
std::string formReport(const FormRequest& request, const WorkedSight& worked);

}  // namespace tabrelix::cli::form
