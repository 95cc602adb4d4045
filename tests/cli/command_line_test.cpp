// The command line: the program itself, --help, --version, and nothing else.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrelix {
namespace {

TEST(CommandLine, Actions) {
  using A = CommandLineAction;
  struct Case {
    std::vector<std::string_view> arguments;
    A action;
  };
  const std::vector<Case> cases = {
      {{}, A::run},
      {{"--help"}, A::help},
      {{"--version"}, A::version},
      {{"-h"}, A::usageError},
      {{"help"}, A::usageError},
      {{"--Help"}, A::usageError},
      {{""}, A::usageError},
      {{"--help", "--version"}, A::usageError},
      {{"--version", "x"}, A::usageError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
    EXPECT_EQ(parseCommandLine(c.arguments), c.action);
  }
}

TEST(CommandLine, Texts) {
  EXPECT_EQ(versionText(), "tabrelix 3.5.0");
  EXPECT_EQ(usageLine(), "usage: tabrelix [--help | --version]");
  const std::string help(helpText());
  EXPECT_EQ(help.rfind(usageLine(), 0), 0u);  // starts with the usage line
  EXPECT_EQ(help.back(), '\n');
  for (const char* key : {"Backspace", "Delete", "Left, Right", "Home, End", "Ctrl-U", "Esc"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace tabrelix
