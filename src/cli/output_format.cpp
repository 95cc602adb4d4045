/*
 * Reads the --format option into an OutputFormat, falling back to text when it is absent, and
 * writes doubles as their shortest round-trip text.
 */
#include "cli/output_format.h"

#include <charconv>
#include <cmath>

namespace tabrelix::cli {

std::optional<OutputFormat> parseOutputFormat(std::string_view typed) {
  const auto name = matchChoice(formatOption.choices, typed);
  if (!name) return std::nullopt;
  if (name == "text") return OutputFormat::text;
  if (name == "csv") return OutputFormat::csv;
  if (name == "json") return OutputFormat::json;
  // Reached if formatOption.choices gains a word that has no branch above: it is then reported as
  // invalid.
  return std::nullopt;
}

std::string badOutputFormatFault(std::string_view given) {
  return invalidValueFault(formatOption, given, "text, csv or json");
}

Result<OutputFormat> readOutputFormat(const ParsedArguments& parsed) {
  const auto typed = parsed.last(formatOption);
  if (!typed) return OutputFormat::text;
  const auto format = parseOutputFormat(*typed);
  if (!format) return Failure{badOutputFormatFault(*typed)};
  return *format;
}

std::string fullPrecision(double value) {
  std::string text;
  appendFullPrecision(text, value);
  return text;
}

void appendFullPrecision(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // to_chars does not run out of room.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace tabrelix::cli
