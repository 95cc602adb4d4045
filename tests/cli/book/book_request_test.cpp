// The book's command line: what each option asks for, and what is refused.
#include "cli/book/book_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrelix::cli::book {
namespace {

// Each test hands literal words, with no program name before them, to the reader and looks at the
// Result: its request when it holds, its reason when it does not. The words view string literals,
// which outlive the vector passed here, so a view kept in the request would still be valid after
// the return.
Result<BookRequest> parse(std::vector<std::string_view> words) {
  return readBookRequest(words);
}

TEST(BookRequest, DefaultsAreTheSixthEditionOnA4) {
  const Result<BookRequest> r = parse({"tables.pdf"});
  ASSERT_TRUE(r) << r.reason();
  // Empty when neither help nor version was asked for.
  EXPECT_EQ(r->standard, std::nullopt);
  EXPECT_EQ(r->outputPath, "tables.pdf");
  EXPECT_TRUE(r->style.sixthEdition);
  EXPECT_FALSE(r->style.extraDecimal);
  EXPECT_EQ(r->paperName, "a4");
  // A4 is 210 by 297 mm: 210 / 25.4 * 72 = 595.276 points, not a whole number, hence the
  // tolerance.
  EXPECT_NEAR(r->paper.widthPt, 595.276, 1e-3);
  EXPECT_NEAR(r->paper.heightPt, 841.890, 1e-3);
}

TEST(BookRequest, OptionsInEitherFormAndTheLastOfARepeatWins) {
  const Result<BookRequest> r =
      parse({"--edition", "6", "--paper=letter", "out.pdf", "--extra", "--edition=5"});
  ASSERT_TRUE(r) << r.reason();
  EXPECT_EQ(r->outputPath, "out.pdf");
  EXPECT_FALSE(r->style.sixthEdition);
  EXPECT_TRUE(r->style.extraDecimal);
  EXPECT_EQ(r->paperName, "letter");
  // 8.5 by 11 inches at 72 points each is exactly 612 by 792.
  EXPECT_EQ(r->paper.widthPt, 612);
  EXPECT_EQ(r->paper.heightPt, 792);
}

TEST(BookRequest, PaperNamesInAnyCase) {
  for (const auto& [typed, name] :
       {std::pair{"A4", "a4"}, std::pair{"Letter", "letter"}, std::pair{"LETTER", "letter"}}) {
    const Result<BookRequest> r = parse({"b.pdf", "--paper", typed});
    ASSERT_TRUE(r) << typed;
    EXPECT_EQ(r->paperName, name);
  }
}

TEST(BookRequest, HelpWinsOverEverythingButAFaultBeforeIt) {
  EXPECT_EQ(parse({"--help"})->standard, StandardAction::help);
  // The a5 would be refused, but it comes after -h and so raises no fault.
  EXPECT_EQ(parse({"-h", "--paper=a5"})->standard, StandardAction::help);
  EXPECT_FALSE(parse({"--bogus", "--help"}));
  // Of two standard options the first wins, unlike a repeated --edition.
  EXPECT_EQ(parse({"--version", "--help"})->standard, StandardAction::version);
}

TEST(BookRequest, FaultsNameWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> words;
    std::string fault;
  };
  const Case cases[] = {
      {{"b.pdf", "--edition", "7"}, "invalid --edition '7': expected 5 or 6"},
      {{"b.pdf", "--paper", "A5"}, "invalid --paper 'A5': expected a4 or letter"},
      {{"b.pdf", "--paper"}, "option '--paper' requires an argument"},
      {{}, "missing the PDF file to write"},
      {{"a.pdf", "b.pdf"}, "one PDF file only; extra operand 'b.pdf'"},
      {{"-"}, "name the PDF file to write (the book is not written to standard output)"},
      {{"--", "--edition"}, ""},  // after --, a file named "--edition" is fine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const Result<BookRequest> parsed = parse(c.words);
    // An empty fault marks words that must be accepted, and the reason must then be empty too.
    EXPECT_EQ(parsed.ok(), c.fault.empty());
    EXPECT_EQ(parsed.reason(), c.fault);
  }
}

}  // namespace
}  // namespace tabrelix::cli::book
