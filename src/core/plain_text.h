#pragma once

#include <string>

#include "core/screen.h"

// A screen model as plain text, the way plain mode writes it: no terminal.
namespace tabrelix {

// One row as plain mode writes it: UTF-8 (the degree sign and the arrows as
// ° ↑ ↓ → ←), trailing blanks trimmed, no line end.
std::string plainRow(const Screen& screen, int row);

// The whole screen: rows 1 up to the last one that holds anything, each as
// plainRow ended by "\n" (blank rows in between as empty lines). For a
// screen filled from a clear without scrolling, this is the transcript that
// plain mode writes for it. A blank screen gives "".
std::string plainText(const Screen& screen);

}  // namespace tabrelix
