#pragma once

#include <array>
#include <string>

#include "core/constants.h"
#include "core/screen.h"

// What the curses back end sends itself when a show changes nothing but the
// model's print window: the window kept as the terminal's scroll region, its
// rows moved up by line feeds at its bottom, and only what is new written.
// Curses would set the region for each scroll and put the whole screen back
// after it, some 30 bytes a row of a listing; kept, a row costs its
// characters, a carriage return and a line feed.
namespace tabrelix {

// The cells the terminal shows, as code page 437, row by row.
using ShownCells = std::array<std::array<unsigned char, screenColumns>, screenRows>;

// The terminal's strings the frame is made of (terminfo): cursor address
// (cup, rows and columns from 0), scroll forward (ind) and, if it has one,
// the column address (hpa).
struct FrameStrings {
  const char* cursorAddress = nullptr;
  const char* scrollForward = nullptr;
  const char* columnAddress = nullptr;
};

// Where the terminal's cursor stands (rows and columns from 1), or unknown.
struct FrameCursor {
  int row = 0, column = 0;
  bool known = false;
};

// The bytes that bring the terminal from `shown` to `model`, given that they
// differ only in the print window once its rows are moved up by `scrolled`
// (fewer than its height), never in its last column, and that the model's
// cursor stands in it: the terminal's scroll region already the window. The
// rows that come up from below are written where they stand before the
// scroll, so that a listing's new row is written at the bottom and then
// moved up with the rest. `shown` and `cursor` are brought up to date;
// `unicodeGlyphs` as for the back end.
std::string windowFrameBytes(const Screen& model, ShownCells& shown, int scrolled,
                             FrameCursor& cursor, const FrameStrings& strings, bool unicodeGlyphs);

}  // namespace tabrelix
