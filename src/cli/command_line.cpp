/*
 * Sorts the bare program's arguments into run, help, version or usage error, and builds the texts
 * for them. Parsing and the help share one option table, so both know the same options. The
 * command list in the help is built from subcommands(), so a new command appears there without a
 * change here.
 */
#include "cli/command_line.h"

#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/subcommands.h"

namespace tabrelix::cli {

namespace {

constexpr KnownOption options[] = {helpOption, versionOption};

}  // namespace

std::span<const KnownOption> programOptions() {
  return options;
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> parsed = parseArguments(arguments, options);
  // Empty means no fault. A parsing fault goes first, as operands can only be read from a
  // successful parse; of several operands the first is named.
  std::string fault;
  if (!parsed) {
    fault = parsed.reason();
  } else if (!parsed->operands.empty()) {
    fault = "extra operand '" + parsed->operands.front() + "'";
  }
  // Checked before the standard actions, so `--help extra` is a usage error and shows no help.
  if (!fault.empty()) return {CommandLineAction::usageError, usageErrorText("tabrelix", fault)};
  const auto action = standardAction(*parsed);
  if (!action) return {CommandLineAction::run, {}};
  return {action == StandardAction::help ? CommandLineAction::help : CommandLineAction::version,
          {}};
}

std::string_view usageLine() {
  return "Usage: tabrelix [--help | --version]";
}

std::string helpText() {
  std::string text =
      "Usage: tabrelix [--help | --version]\n"
      "       tabrelix COMMAND [ARGUMENT]...\n"
      "\n"
      "Sight reduction by the H.O. 208 tables: prints pages of Tables I, I-A and II\n"
      "and reduces one sight by the intercept method, on an 80 x 30 text screen.\n"
      "Started without arguments it shows its main menu; choice 6 ends it.\n"
      "\n"
      "Commands, each with its own --help:\n";
  for (const Subcommand& command : subcommands()) {
    std::string name(command.name);
    // Pads the name to ten characters so the summaries line up; a longer name would be cut to ten.
    name.resize(10, ' ');
    text += "  " + name + std::string(command.summary) + "\n";
  }
  text +=
      "\n"
      "Keys:\n"
      "  Enter                 ends an answer; an empty answer keeps the default\n"
      "                        shown in brackets\n"
      "  Backspace             erases the character before the cursor\n"
      "  Delete                erases the character under the cursor\n"
      "  Left, Right           move within the answer; typing inserts\n"
      "  Home, End             go to the start or the end of the answer\n"
      "  Ctrl-U                erases the whole answer\n"
      "  Esc                   stops a table listing\n"
      "  Ctrl-C                ends the program at once\n"
      "\n"
      "The terminal needs at least 80 columns and 30 rows. Degree signs and arrows\n"
      "show as such in a UTF-8 locale, otherwise as o ^ v > <. With standard input\n"
      "or output not a terminal, the program reads its answers as lines from\n"
      "standard input and writes what it shows as plain text.\n"
      "\n";
  // The options come from the table given to the parser, unlike the two usage lines, which are
  // typed out here and in usageLine and must be kept in step by hand.
  text += optionsHelpText(options);
  text += "\n";
  text += helpClosingText();
  return text;
}

}  // namespace tabrelix::cli
