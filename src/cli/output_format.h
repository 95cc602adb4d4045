#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "core/result.h"

// How a companion's figures come out: a table for a person to read, or every
// figure in full for a spreadsheet or another program.
namespace tabrelix::cli {

enum class OutputFormat { text, csv, json };

inline constexpr KnownOption formatOption{
    .name = "format",
    .takesValue = true,
    .valueName = "FORMAT",
    .help = "text (the default), csv or json: every figure in full",
    .choices = "text|csv|json"};

// "text", "csv" or "json", in any case; nothing for anything else.
std::optional<OutputFormat> parseOutputFormat(std::string_view name);

// The fault to report for a bad --format value, e.g.
// "invalid --format 'xml': expected text, csv or json".
std::string badOutputFormatFault(std::string_view given);

// --format of `parsed`, or `text` when it is not given; a bad value is the
// failure badOutputFormatFault words.
Result<OutputFormat> readOutputFormat(const ParsedArguments& parsed);

// A figure in full: the shortest decimal that reads back as the same double
// ("0.1", "-23.43929", "1e-07"); "" for NaN or an infinity.
std::string fullPrecision(double value);
// The same appended to `out` (a writer of a million figures makes no text of each).
void appendFullPrecision(std::string& out, double value);

}  // namespace tabrelix::cli
