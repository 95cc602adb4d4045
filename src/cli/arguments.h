#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The companions' command lines, read as GNU tools read theirs: long options
// as `--name=value` or `--name value`, a unique prefix of a long name (`--form`
// for `--format`), short aliases as separate words (`-h`), `--` ending the
// options, and a lone `-` as an operand (standard input).
namespace tabrelix::cli {

struct KnownOption {
  std::string_view name;    // long name without the dashes, e.g. "format"
  bool takesValue = false;  // true: `--name=value` or `--name value`
  char shortName = '\0';    // optional one-letter alias, e.g. 'h'; '\0' for none
};

struct ParsedOption {
  std::string name;   // the long name as in its KnownOption, whatever was typed
  std::string value;  // empty for an option that takes none
};

struct ParsedArguments {
  std::vector<ParsedOption> options;  // in the order given; repeats kept
  std::vector<std::string> operands;  // everything that is not an option
  std::optional<std::string> error;   // the first fault, GNU-worded, e.g.
                                      // "unrecognized option '--foo'"

  // The value of the last `--name` given, if it was given at all.
  std::optional<std::string> last(std::string_view name) const;
  // True when `--name` was given at least once.
  bool has(std::string_view name) const;
};

// Reads `arguments` (the words after the command's own name) against `knownOptions`.
// Scanning stops at the first fault, which is reported in `error`.
ParsedArguments parseArguments(std::span<const std::string_view> arguments,
                               std::span<const KnownOption> knownOptions);

// The two lines a GNU tool prints for a bad command line, each ended by a
// newline: "<command>: <fault>" and "Try '<command> --help' for more information."
// `command` is what the user typed to reach it, e.g. "tabrelix almanac".
std::string usageErrorText(std::string_view command, std::string_view fault);

}  // namespace tabrelix::cli
