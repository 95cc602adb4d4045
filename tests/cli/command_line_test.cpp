// The command line: the program itself, --help, --version, and GNU-worded
// usage errors for anything else.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/version.h"

namespace tabrelix::cli {
namespace {

TEST(CommandLine, Actions) {
  using A = CommandLineAction;
  struct Case {
    std::vector<std::string_view> arguments;
    A action;
    std::string_view fault;  // the first line on standard error, for a usage error
  };
  const std::vector<Case> cases = {
      {{}, A::run, ""},
      {{"--"}, A::run, ""},
      {{"--help"}, A::help, ""},
      {{"--version"}, A::version, ""},
      {{"--vers"}, A::version, ""},  // a unique prefix, as GNU tools take it
      {{"--help", "--version"}, A::help, ""},
      {{"--version", "--help"}, A::version, ""},
      {{"--foo"}, A::usageError, "tabrelix: unrecognized option '--foo'"},
      {{"--Help"}, A::usageError, "tabrelix: unrecognized option '--Help'"},
      {{"--help=x"}, A::usageError, "tabrelix: option '--help' doesn't allow an argument"},
      {{"-h"}, A::help, ""},  // as every companion takes it
      {{"-x"}, A::usageError, "tabrelix: invalid option -- 'x'"},
      {{"help"}, A::usageError, "tabrelix: extra operand 'help'"},
      {{""}, A::usageError, "tabrelix: extra operand ''"},
      {{"--version", "x"}, A::usageError, "tabrelix: extra operand 'x'"},
      {{"--", "--help"}, A::usageError, "tabrelix: extra operand '--help'"},
      {{"--format=csv", "--version"},
       A::usageError,
       "tabrelix: unrecognized option '--format=csv'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    if (c.fault.empty()) {
      EXPECT_EQ(line.errorText, "");
    } else {
      EXPECT_EQ(line.errorText,
                std::string(c.fault) + "\nTry 'tabrelix --help' for more information.\n");
    }
  }
}

TEST(CommandLine, Texts) {
  EXPECT_EQ(versionText(), "tabrelix 3.5.0");
  EXPECT_EQ(usageLine(), "Usage: tabrelix [--help | --version]");
  const std::string help(helpText());
  EXPECT_EQ(help.rfind(usageLine(), 0), 0u);  // starts with the usage line
  EXPECT_EQ(help.back(), '\n');
  for (const char* key : {"Backspace", "Delete", "Left, Right", "Home, End", "Ctrl-U", "Esc"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
  for (const char* command : {"\n  almanac   ", "\n  fix       ", "\n  book      "}) {
    EXPECT_NE(help.find(command), std::string::npos) << command;
  }
  std::size_t start = 0;  // every line fits an 80-column terminal
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace tabrelix::cli
