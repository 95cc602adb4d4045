#pragma once

#include <string>
#include <string_view>

// Text bound for a terminal, with bytes from outside (a log's cells, a typed
// argument) quoted in it.
namespace tabrelix::cli {

// `text` safe to show: valid UTF-8 (a degree sign), tabs and line ends kept; every
// other control character and every byte that is not UTF-8 written as \xNN,
// so that a NUL cannot cut a message short nor an escape drive the terminal.
std::string printableText(std::string_view text);

}  // namespace tabrelix::cli
