// The companions' command lines: GNU-style long options, prefixes, `--`,
// values in either form, and the faults worded as GNU tools word them.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrelix::cli {
namespace {

// The fields are the long name, whether a value is taken, and a one-letter form if there is one.
// "format" and "forms" share their first three letters on purpose, to make an ambiguous prefix;
// "li" fits only "list".
constexpr KnownOption kHelp{"help", false, 'h'}, kFormat{"format", true}, kForms{"forms", false},
    kAt{"at", true}, kList{"list", false};
constexpr KnownOption kKnownOptions[] = {kHelp, kFormat, kForms, kAt, kList};

Result<ParsedArguments> parse(std::vector<std::string_view> words) {
  return parseArguments(words, kKnownOptions);
}

TEST(Arguments, OptionsAndOperands) {
  const Result<ParsedArguments> a =
      parse({"sun", "--at=2026-12-24T12:00Z", "--format", "csv", "moon"});
  ASSERT_TRUE(a) << a.reason();
  // Operands keep their order around the options, and "csv" is not among them because --format
  // took it.
  EXPECT_EQ(a->operands, (std::vector<std::string>{"sun", "moon"}));
  EXPECT_EQ(a->last(kAt), "2026-12-24T12:00Z");
  EXPECT_EQ(a->last(kFormat), "csv");
  EXPECT_FALSE(a->has(kList));
}

TEST(Arguments, LastOfARepeatedOptionWins) {
  const Result<ParsedArguments> a = parse({"--format=csv", "--format=json"});
  EXPECT_EQ(a->last(kFormat), "json");
}

TEST(Arguments, UniquePrefixShortAliasDashAndDoubleDash) {
  // "--li" is short for --list, and a lone dash is an operand. After "--" nothing is read as an
  // option, so "--at" is not faulted for its lacking value.
  const Result<ParsedArguments> a = parse({"--li", "-h", "-", "--", "--at", "-x"});
  ASSERT_TRUE(a) << a.reason();
  EXPECT_TRUE(a->has(kList));
  EXPECT_TRUE(a->has(kHelp));
  EXPECT_EQ(a->operands, (std::vector<std::string>{"-", "--at", "-x"}));
}

// An option that takes a value takes the next word whatever it begins with. "--at=" gives an empty
// value, which is not the same as none: a bare "--at" at the end is a fault.
TEST(Arguments, AValueMayStartWithADash) {
  EXPECT_EQ(parse({"--at", "-1"})->last(kAt), "-1");
  EXPECT_EQ(parse({"--at="})->last(kAt), "");
}

TEST(Arguments, FaultsInGnuWords) {
  struct Case {
    std::vector<std::string_view> words;
    const char* fault;
  };
  // An unknown option is quoted as typed, with its value, while a known one is quoted by name
  // alone. "-help" is refused whole and not read as -h with more letters.
  const std::vector<Case> cases = {
      {{"--foo"}, "unrecognized option '--foo'"},
      {{"--foo=1"}, "unrecognized option '--foo=1'"},
      {{"--for"}, "option '--for' is ambiguous; possibilities: '--format' '--forms'"},
      {{"--at"}, "option '--at' requires an argument"},
      {{"--list=yes"}, "option '--list' doesn't allow an argument"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-help"}, "unrecognized option '-help'"},
      {{"sun", "--foo", "--bar"}, "unrecognized option '--foo'"},  // the first fault
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    const Result<ParsedArguments> a = parse(c.words);
    ASSERT_FALSE(a);
    EXPECT_EQ(a.reason(), c.fault);
  }
}

TEST(Arguments, UsageErrorText) {
  // The program's name, two words here, stands in both lines, and the text ends with a newline.
  EXPECT_EQ(usageErrorText("tabrelix almanac", "unrecognized option '--foo'"),
            "tabrelix almanac: unrecognized option '--foo'\n"
            "Try 'tabrelix almanac --help' for more information.\n");
}

}  // namespace
}  // namespace tabrelix::cli
