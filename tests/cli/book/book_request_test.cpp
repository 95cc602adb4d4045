// The book's command line: what each option asks for, and what is refused.
#include "cli/book/book_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabrelix::cli::book {
namespace {

ParsedRequest parse(std::vector<std::string_view> words) {
  return parseBookRequest(words);
}

TEST(BookRequest, DefaultsAreTheSixthEditionOnA4) {
  const ParsedRequest parsed = parse({"tables.pdf"});
  const auto* r = std::get_if<BookRequest>(&parsed);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->outputPath, "tables.pdf");
  EXPECT_TRUE(r->style.sixthEdition);
  EXPECT_FALSE(r->style.extraDecimal);
  EXPECT_EQ(r->paperName, "a4");
  EXPECT_NEAR(r->paper.widthPt, 595.276, 1e-3);
  EXPECT_NEAR(r->paper.heightPt, 841.890, 1e-3);
}

TEST(BookRequest, OptionsInEitherFormAndTheLastOfARepeatWins) {
  const ParsedRequest parsed =
      parse({"--edition", "6", "--paper=letter", "out.pdf", "--extra", "--edition=5"});
  const auto* r = std::get_if<BookRequest>(&parsed);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->outputPath, "out.pdf");
  EXPECT_FALSE(r->style.sixthEdition);
  EXPECT_TRUE(r->style.extraDecimal);
  EXPECT_EQ(r->paperName, "letter");
  EXPECT_EQ(r->paper.widthPt, 612);
  EXPECT_EQ(r->paper.heightPt, 792);
}

TEST(BookRequest, PaperNamesInAnyCase) {
  for (const auto& [typed, name] :
       {std::pair{"A4", "a4"}, std::pair{"Letter", "letter"}, std::pair{"LETTER", "letter"}}) {
    const ParsedRequest parsed = parse({"b.pdf", "--paper", typed});
    const auto* r = std::get_if<BookRequest>(&parsed);
    ASSERT_NE(r, nullptr) << typed;
    EXPECT_EQ(r->paperName, name);
  }
}

TEST(BookRequest, HelpWinsOverEverythingButAFaultBeforeIt) {
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(parse({"--help"})));
  EXPECT_TRUE(std::holds_alternative<HelpRequest>(parse({"-h", "--paper=a5"})));
  EXPECT_TRUE(std::holds_alternative<RequestFault>(parse({"--bogus", "--help"})));
  EXPECT_TRUE(std::holds_alternative<VersionRequest>(parse({"--version", "--help"})));
}

TEST(BookRequest, FaultsNameWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> words;
    std::string fault;
  };
  const Case cases[] = {
      {{"b.pdf", "--edition", "7"}, "invalid argument '7' for '--edition' (valid: 5, 6)"},
      {{"b.pdf", "--paper", "A5"}, "invalid argument 'A5' for '--paper' (valid: a4, letter)"},
      {{"b.pdf", "--paper"}, "option '--paper' requires an argument"},
      {{}, "missing the PDF file to write"},
      {{"a.pdf", "b.pdf"}, "one PDF file only; extra operand 'b.pdf'"},
      {{"-"}, "name the PDF file to write (the book is not written to standard output)"},
      {{"--", "--edition"}, ""},  // after --, a file named "--edition" is fine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const ParsedRequest parsed = parse(c.words);
    if (c.fault.empty()) {
      EXPECT_TRUE(std::holds_alternative<BookRequest>(parsed));
      continue;
    }
    const auto* f = std::get_if<RequestFault>(&parsed);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fault, c.fault);
  }
}

}  // namespace
}  // namespace tabrelix::cli::book
