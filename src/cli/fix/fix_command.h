#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/fix/fix_request.h"
#include "cli/fix/fix_run.h"
#include "fix/body_lookup.h"

// `tabrelix fix SIGHTS`: from a sight log to a fix. The work is split so that
// a test can run it whole without files: the command line read into options,
// the log worked into texts and file contents, and the companion's entry,
// which the runner reads the log, opens the almanac and writes by.
namespace tabrelix::cli::fix {

// The fix from a log without faults: its sights prepared (some perhaps
// refused), reduced and crossed. `lookup` gives the bodies.
FixRun fixFromLog(const FixOptions& options, tabrelix::fix::SightLog log,
                  const tabrelix::fix::BodyLookup& lookup);

// Works the log text; nothing is written here. `lookup` gives the bodies;
// `nowSec`, when given, is the time the GPX and a PDF sheet say they were made.
CommandOutcome workSightLog(const FixOptions& options, std::string_view logText,
                            const tabrelix::fix::BodyLookup& lookup,
                            std::optional<almanac::UtcSeconds> nowSec = std::nullopt);
// The same, the text given up once it is read (a log of a million sights is
// 46 MB that the rest of the work need not hold).
CommandOutcome workSightLog(const FixOptions& options, std::string&& logText,
                            const tabrelix::fix::BodyLookup& lookup,
                            std::optional<almanac::UtcSeconds> nowSec = std::nullopt);

// The same, its standard output still to be written: `writeOut`, when set,
// writes it piece by piece (`out` is then empty), so that the output of a
// million sights is never held whole.
CommandOutcome workSightLogStreamed(const FixOptions& options, std::string&& logText,
                                    const tabrelix::fix::BodyLookup& lookup,
                                    std::optional<almanac::UtcSeconds> nowSec = std::nullopt);

// The whole command (cli/companion_runner.h), on the words after `fix`;
// returns the exit status.
int runFix(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::fix
