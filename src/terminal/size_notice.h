#pragma once

#include <string>
#include <vector>

// What the program shows in a terminal too small for its 80 x 30 screen.
namespace tabrelix {

// True when a terminal of this size can show the whole screen.
bool terminalFits(int columns, int rows);

// The notice for a terminal of `columns` x `rows`, word-wrapped to its width
// (at least one column), first line first.
std::vector<std::string> sizeNotice(int columns, int rows);

}  // namespace tabrelix
