#include "cli/book/book_request.h"

#include "cli/arguments.h"

namespace tabrelix::cli::book {

namespace {

constexpr KnownOption kOptions[] = {
    {"edition", true}, {"extra-decimal", false}, {"paper", true}, {"help", false, 'h'}};

// The GNU wording for a value an option does not take.
RequestFault invalidValue(std::string_view option, std::string_view value, std::string_view valid) {
  return {"invalid argument '" + std::string(value) + "' for '--" + std::string(option) +
          "' (valid: " + std::string(valid) + ")"};
}

}  // namespace

ParsedRequest parseBookRequest(std::span<const std::string_view> arguments) {
  const ParsedArguments parsed = parseArguments(arguments, kOptions);
  if (parsed.error) return RequestFault{*parsed.error};
  if (parsed.has("help")) return HelpRequest{};
  BookRequest request;
  if (const auto edition = parsed.last("edition")) {
    if (*edition != "5" && *edition != "6") return invalidValue("edition", *edition, "5, 6");
    request.style.sixthEdition = *edition == "6";
  }
  request.style.extraDecimal = parsed.has("extra-decimal");
  if (const auto paper = parsed.last("paper")) {
    if (*paper == "letter") {
      request.paper = draw::letterPaper;
    } else if (*paper != "a4") {
      return invalidValue("paper", *paper, "a4, letter");
    }
    request.paperName = *paper;
  }
  if (parsed.operands.empty()) return RequestFault{"missing the PDF file to write"};
  if (parsed.operands.size() > 1) {
    return RequestFault{"one PDF file only; extra operand '" + parsed.operands[1] + "'"};
  }
  if (parsed.operands[0].empty() || parsed.operands[0] == "-") {
    return RequestFault{"name the PDF file to write (the book is not written to standard output)"};
  }
  request.outputPath = parsed.operands[0];
  return request;
}

std::string_view bookHelpText() {
  return "usage: tabrelix book FILE.pdf [--edition 5|6] [--extra-decimal] [--paper a4|letter]\n"
         "\n"
         "Writes the H.O. 208 tables as this program computes them, as one printable PDF:\n"
         "a title page, the contents, every page of Table I (latitudes 0 to 65) and\n"
         "Table I-A (66 to 90) for t = 0 to 89 degrees, every page of Table II for d+b\n"
         "0 to 89 degrees (read upward for 90 to 179), and an appendix with the rules of\n"
         "the method and the accuracy of the tables. Each page shows exactly what the\n"
         "console's listing of the same page shows.\n"
         "\n"
         "  --edition 5|6     the page layout of the 6th (default) or the 5th edition\n"
         "  --extra-decimal   one more decimal in the logarithmic columns\n"
         "  --paper a4|letter the paper size (default a4)\n"
         "  --help, -h        show this text and exit\n"
         "\n"
         "An existing FILE is replaced only once the whole book has been written.\n"
         "On a terminal a progress bar shows on standard error.\n"
         "Exit status: 0 written, 2 a bad argument or a file that cannot be written,\n"
         "1 any other failure.\n";
}

}  // namespace tabrelix::cli::book
