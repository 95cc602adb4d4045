#pragma once

#include <span>
#include <string_view>

#include "cli/companion.h"
#include "cli/form/form_request.h"
#include "fix/body_lookup.h"

// `tabrelix form BODY ...`: one sight's corrections and work form from the
// almanac. The request is worked into texts with no I/O; the runner
// (cli/companion_runner.h) opens the almanac and writes.
namespace tabrelix::cli::form {

// The sight asked for, its figures from `lookup`: its form on standard
// output, or status 2 and the one reason it cannot be worked.
CommandOutcome workForm(const FormRequest& request, const tabrelix::fix::BodyLookup& lookup);

// Runs the command on the words after `form`; the exit status (0 printed,
// 2 bad argument, 1 any other failure).
int runForm(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::form
