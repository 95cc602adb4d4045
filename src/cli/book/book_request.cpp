#include "cli/book/book_request.h"

#include <optional>

#include "cli/arguments.h"
#include "cli/help_text.h"

namespace tabrelix::cli::book {

namespace {

constexpr KnownOption kOptions[] = {
    {.name = "edition",
     .takesValue = true,
     .valueName = "5|6",
     .help = "the page layout of the 6th (default) or the 5th edition",
     .choices = "5|6"},
    {.name = "extra-decimal", .help = "one more decimal in the logarithmic columns"},
    {.name = "paper",
     .takesValue = true,
     .valueName = "a4|letter",
     .help = "the paper size (default a4)",
     .choices = "a4|letter"},
    helpOption,
    versionOption,
};

// The value of --name in its table's spelling, if it is one of its choices.
std::optional<std::string_view> choiceOf(std::string_view name, std::string_view value) {
  return matchChoice(findOption(kOptions, name)->choices, value);
}

}  // namespace

Result<BookRequest> parseBookRequest(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> argumentsRead = parseArguments(arguments, kOptions);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  BookRequest request;
  request.standard = standardAction(parsed);
  if (request.standard) return request;
  if (const auto edition = parsed.last("edition")) {
    const auto choice = choiceOf("edition", *edition);
    if (!choice) return Failure{invalidValueFault("edition", *edition, "5 or 6")};
    request.style.sixthEdition = *choice == "6";
  }
  request.style.extraDecimal = parsed.has("extra-decimal");
  if (const auto paper = parsed.last("paper")) {
    const auto choice = choiceOf("paper", *paper);
    if (!choice) return Failure{invalidValueFault("paper", *paper, "a4 or letter")};
    if (*choice == "letter") request.paper = draw::letterPaper;
    request.paperName = *choice;
  }
  if (parsed.operands.empty()) return Failure{"missing the PDF file to write"};
  if (parsed.operands.size() > 1) {
    return Failure{"one PDF file only; extra operand '" + parsed.operands[1] + "'"};
  }
  if (parsed.operands[0].empty() || parsed.operands[0] == "-") {
    return Failure{"name the PDF file to write (the book is not written to standard output)"};
  }
  request.outputPath = parsed.operands[0];
  return request;
}

std::span<const KnownOption> bookOptions() {
  return kOptions;
}

std::string bookHelpText() {
  static constexpr std::string_view usage[] = {"tabrelix book [OPTION]... FILE.pdf"};
  return companionHelpText(
      usage,
      "Writes the H.O. 208 tables as this program computes them, as one printable PDF:\n"
      "a title page, the contents, every page of Table I (latitudes 0 to 65) and\n"
      "Table I-A (66 to 90) for t = 0 to 89 degrees, every page of Table II for d+b\n"
      "0 to 89 degrees (read upward for 90 to 179), and an appendix with the rules of\n"
      "the method and the accuracy of the tables. Each page shows exactly what the\n"
      "console's listing of the same page shows.\n",
      kOptions,
      "An existing FILE is replaced only once the whole book has been written.\n"
      "On a terminal a progress bar shows on standard error.\n"
      "Exit status: 0 written, 2 bad argument, 1 any other failure (a file that\n"
      "cannot be written among them).\n");
}

}  // namespace tabrelix::cli::book
