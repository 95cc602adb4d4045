#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

// The companions' command lines, read as GNU tools read theirs: long options
// as `--name=value` or `--name value`, a unique prefix of a long name (`--form`
// for `--format`), short aliases as separate words (`-h`), `--` ending the
// options, and a lone `-` as an operand (standard input).
namespace tabrelix::cli {

// One option of a companion, written once: the parser reads it, the help text
// shows it, its reader takes it, and a test holds the manual page and the
// completion script to it. An option several companions take is written once
// in the kit and listed in each table, with help of its own where it means
// something else there (`--at`: the almanac's instant, the fix's time).
struct KnownOption {
  std::string_view name;         // long name without the dashes, e.g. "format"
  bool takesValue = false;       // true: `--name=value` or `--name value`
  char shortName = '\0';         // optional one-letter alias, e.g. 'h'; '\0' for none
  std::string_view valueName{};  // what the value is, for the help text: "FORMAT", "on|off"
  std::string_view help{};       // its help, filled into lines by the help text
  std::string_view choices{};    // an enumerated value's words, e.g. "text|csv|json";
                                 // empty for a free value

  // The same option with the help a companion gives it.
  constexpr KnownOption withHelp(std::string_view companionHelp) const {
    KnownOption o = *this;
    o.help = companionHelp;
    return o;
  }
};

struct ParsedOption {
  std::string name;   // the long name as in its KnownOption, whatever was typed
  std::string value;  // empty for an option that takes none
};

struct ParsedArguments {
  std::vector<ParsedOption> options;  // in the order given; repeats kept
  std::vector<std::string> operands;  // everything that is not an option

  // The value of the last `option` given, if it was given at all.
  std::optional<std::string> last(const KnownOption& option) const;
  // True when `option` was given at least once.
  bool has(const KnownOption& option) const;
};

// Reads `arguments` (the words after the command's own name) against `knownOptions`.
// Scanning stops at the first fault, the failure's reason, GNU-worded, e.g.
// "unrecognized option '--foo'".
Result<ParsedArguments> parseArguments(std::span<const std::string_view> arguments,
                                       std::span<const KnownOption> knownOptions);

// The one of `choices` ("a4|letter") that `value` is, in any case, as it is
// written in `choices`; empty when it is none of them.
std::optional<std::string_view> matchChoice(std::string_view choices, std::string_view value);

// The options' part of a --help text, one entry each in the table's order:
// "  -h, --help             show this help and exit\n", a value shown as
// "--name=VALUE", the help filled in one column up to the 80th; ends in a
// newline.
std::string optionsHelpText(std::span<const KnownOption> knownOptions);

// The two lines a GNU tool prints for a bad command line, each ended by a
// newline: "<command>: <fault>" and "Try '<command> --help' for more information."
// `command` is what the user typed to reach it, e.g. "tabrelix almanac".
std::string usageErrorText(std::string_view command, std::string_view fault);

// The fault for a value an option does not take, in every companion's words:
// "invalid --speed 'x': expected a speed from 0 to 60 knots".
std::string invalidValueFault(const KnownOption& option, std::string_view typed,
                              std::string_view expected);

}  // namespace tabrelix::cli
