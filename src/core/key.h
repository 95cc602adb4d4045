#pragma once

// A key as the program sees it, whichever back end read it: printable
// characters are their ASCII codes; the editing and control keys are below.
namespace tabrelix {

using Key = int;
namespace keys {
inline constexpr Key enter = '\n';
inline constexpr Key escape = 27;
inline constexpr Key backspace = 8;  // also DEL (127); back ends map both here
inline constexpr Key killLine = 21;  // Ctrl-U: erase the whole typed line
inline constexpr Key left = 0x110;
inline constexpr Key right = 0x111;
inline constexpr Key home = 0x112;
inline constexpr Key end = 0x113;
inline constexpr Key deleteForward = 0x114;
}  // namespace keys

}  // namespace tabrelix
