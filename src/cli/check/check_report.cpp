/*
 * Lays out a marked working as a three-column table with a summary below it. Each mark is put into
 * words, wrapped to the width left beside the first two columns, and joined to its row line by
 * line.
 */
#include "cli/check/check_report.h"

#include "cli/report_text.h"

namespace tabrelix::cli::check {

namespace {

// Columns count from 0: the label takes 11, what was written 17, and the mark starts at 28,
// leaving 52 of the 80.
constexpr std::size_t kRowColumn = 11;
constexpr std::size_t kMarkColumn = 28;

std::string markWords(const tutor::MarkedRow& row) {
  switch (row.mark) {
    case tutor::Mark::right:
      return "right";
    case tutor::Mark::rightFromOwnRows:
      return "right from your own rows";
    case tutor::Mark::wrong:
      return "wrong: " + row.rule;
  }
  return {};
}

}  // namespace

std::string markingReport(const tutor::Marking& marking) {
  std::string out =
      padRight("row", kRowColumn) + padRight("you wrote", kMarkColumn - kRowColumn) + "mark\n";
  for (const tutor::MarkedRow& row : marking.rows) {
    // Padded one short, with a space added, so that a long entry never touches its mark.
    std::string line = padRight(tutor::rowLabel(row.name), kRowColumn) +
                       padRight(row.written, kMarkColumn - kRowColumn - 1) + " ";
    std::string mark = markWords(row);
    // The right working is added only when the rule's own text does not already contain it.
    if (row.mark == tutor::Mark::wrong && row.rule.find(row.rightText) == std::string::npos)
      mark += " (the right working: " + row.rightText + ")";
    // The mark in its column, its later lines under its first.
    const std::string lines = wrapped(mark, 80 - kMarkColumn, 0);
    std::size_t start = 0;
    // The wrapped text must end in a newline: without one, `end + 1` wraps round to 0 and the loop
    // starts again.
    while (start < lines.size()) {
      const std::size_t end = lines.find('\n', start);
      out += (start == 0 ? line : std::string(kMarkColumn, ' ')) +
             lines.substr(start, end - start) + "\n";
      start = end + 1;
    }
  }
  out += '\n';
  if (marking.firstFault) {
    const tutor::MarkedRow& first = marking.rows[*marking.firstFault];
    out += "First fault: " + std::string(tutor::rowLabel(first.name)) + ", line " +
           std::to_string(first.line) + ".\n";
  } else {
    out += "No fault: every row you wrote is right.\n";
  }
  out += "Rules broken: " + std::to_string(marking.rulesBroken) + ".\n";
  // An intercept under 0.05 prints as 0.0, so it gets no direction.
  out += "The right working gives: intercept " + fixed(marking.interceptNm, 1) + " NM " +
         (marking.interceptNm < 0.05 ? std::string("(on the AP)")
          : marking.toward           ? "Toward"
                                     : "Away") +
         ", Zn " + fixed(marking.zn, 1) + "\u00b0.\n";
  for (const std::string& note : marking.notes) out += wrapped("Note: " + note + ".", 80, 6);
  return out;
}

}  // namespace tabrelix::cli::check
