#pragma once

#include <span>
#include <string_view>

// `tabrelix book FILE.pdf ...`: every page of the tables, as one PDF.
namespace tabrelix::cli::book {

// Runs the companion on the words after `book`; returns the exit status:
// 0 written, 2 a bad argument, 1 any other failure, a file that cannot be
// written among them (the existing file, if any, is then as it was).
int runBook(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::book
