// The skeleton every companion runs in: whatever escapes a companion's body
// becomes an exit status with its text, or an ending by the signal taken.
#include "cli/companion.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>

#include "core/checked_write.h"
#include "terminal/terminal.h"

namespace tabrelix::cli {
namespace {

// A body that returns keeps its status, so 65 comes back as 65 with nothing on standard error.
// std::bad_alloc derives from std::exception, yet it must give "out of memory" rather than its
// what() text; 42 is no std::exception, so its line can carry no text of its own.
TEST(Companion, WhatEscapesTheBodyIsStatusOneWithItsText) {
  struct Case {
    std::function<int()> body;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {[] { return 0; }, 0, ""},
      {[] { return 65; }, 65, ""},
      {[]() -> int { throw std::bad_alloc(); }, 1, "tabrelix x: out of memory\n"},
      {[]() -> int { throw std::runtime_error("disk on fire"); }, 1, "tabrelix x: disk on fire\n"},
      {[]() -> int { throw 42; }, 1, "tabrelix x: unexpected failure\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    testing::internal::CaptureStderr();
    const int status = runGuarded("tabrelix x", c.body);
    // Fetching the text also ends the capture, which has to happen before the next case starts
    // another.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(status, c.status);
  }
}

// EXPECT_EXIT runs the statement in a child process. Had runGuarded returned a status, even 128
// plus the signal's number, std::exit would end the child normally and KilledBySignal would not
// match.
TEST(Companion, AnExitSignalTakenOnTheWayEndsTheProcessByIt) {
  // A body interrupted by SIGTERM (as the waits and writers throw it) ends by
  // SIGTERM itself, so that the shell around it sees the signal.
  EXPECT_EXIT(std::exit(runGuarded("tabrelix x", []() -> int { throw Interrupted(SIGTERM); })),
              testing::KilledBySignal(SIGTERM), "");
}

TEST(Companion, HelpHasOneLayout) {
  // Descriptions start after 25 columns. "--paper=a4|letter" ends at 23, leaving two blanks; the
  // long name ends at 33, so its help drops to the next line. The paper help breaks before "book",
  // which would bring that line to 81 columns.
  constexpr KnownOption options[] = {
      {.name = "paper",
       .takesValue = true,
       .valueName = "a4|letter",
       .help = "the paper size, which is the size of the sheets the book is printed on, "
               "a4 by default",
       .choices = "a4|letter"},
      {.name = "a-very-long-option-name", .takesValue = true, .valueName = "X", .help = "long"},
      helpOption,
  };
  const std::string_view usage[] = {"tabrelix x [OPTION]... FILE", "tabrelix x --list"};
  EXPECT_EQ(companionHelpText(usage, "Does x.\n", options, "Exit status: 0.\n"),
            "Usage: tabrelix x [OPTION]... FILE\n"
            "       tabrelix x --list\n"
            "Does x.\n"
            "\n"
            "      --paper=a4|letter  the paper size, which is the size of the sheets the\n"
            "                         book is printed on, a4 by default\n"
            "      --a-very-long-option-name=X\n"
            "                         long\n"
            "  -h, --help             show this help and exit\n"
            "\n"
            "Exit status: 0.\n"
            "\n" +
                std::string(helpClosingText()));
}

// Only a whole choice matches, in the list's own spelling: a prefix, an empty word or the list
// with its bar gives nullopt.
TEST(Companion, ChoicesAreTakenInAnyCaseAndGivenAsWritten) {
  EXPECT_EQ(matchChoice("a4|letter", "A4"), "a4");
  EXPECT_EQ(matchChoice("a4|letter", "LeTTer"), "letter");
  EXPECT_EQ(matchChoice("a4|letter", "a"), std::nullopt);
  EXPECT_EQ(matchChoice("a4|letter", ""), std::nullopt);
  EXPECT_EQ(matchChoice("a4|letter", "a4|letter"), std::nullopt);
}

}  // namespace
}  // namespace tabrelix::cli
