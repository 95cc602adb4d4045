#pragma once

#include <string>

#include "cli/fix/fix_run.h"
#include "cli/output_record.h"
#include "cli/output_sink.h"

// The rows of a fix run as records of named fields: the log, the DR, each
// change of course or speed, each sight (used or not) and the fix. CSV and
// JSON are both written from them, so that they carry the same fields.
namespace tabrelix::cli::fix {

// The log's name and the reduction's option.
OutputRecord logRecord(const FixRun& run);
// The DR as logged: position, time, course and speed.
OutputRecord drRecord(const FixRun& run);
// The change `i` of course or speed; with no index, the record with nothing in it.
OutputRecord changeRecord(const FixRun& run, std::optional<std::size_t> i);
// The used sight `i` with its corrections and its line of position.
OutputRecord usedSightRecord(const FixRun& run, std::size_t i);
// The refused sight `i`: its line, its body as logged, why; what the log gave.
OutputRecord refusedSightRecord(const FixRun& run, std::size_t i);
// The sight `m` of the run `k` (run.runs[k].sights[m]), not a line itself.
OutputRecord runSightRecord(const FixRun& run, std::size_t k, std::size_t m);
// The fix, or plainly its absence, with everything about it.
OutputRecord fixRecord(const FixRun& run);

// One table: a first column "record" (log, dr, change, sight, fix), then every field.
std::string fixCsv(const FixRun& run);
// The same, handed on to `sink` a block of rows at a time.
void writeFixCsv(const FixRun& run, const OutputSink& sink);

// One object: "log", "interpolation", "dr", "changes", "sights", "fix".
std::string fixJson(const FixRun& run);
// The same, handed on to `sink` a block of sights at a time.
void writeFixJson(const FixRun& run, const OutputSink& sink);

}  // namespace tabrelix::cli::fix
