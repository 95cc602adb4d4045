#pragma once

#include <string_view>

// The accuracy statement of the table method as the accuracy tool reports it
// (tabrelix-accuracy's text report, kept in doc/accuracy-statement.txt and
// built into the program), for the book's appendix.
namespace tabrelix::cli::book {

// The report's text: lines of UTF-8 ended by newlines.
std::string_view accuracyStatement();

}  // namespace tabrelix::cli::book
