#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "core/result.h"

// `--paper a4|letter`, the one option of every companion that writes a
// page (the book, the plotting sheet, the sky, the deviation card): the
// paper asked for, or by default the locale's, as LC_PAPER names it.
namespace tabrelix::cli {

// A paper in points, portrait (the drawing layer's a4Paper and letterPaper).
struct NamedPaper {
  double widthPt = 210 * (72.0 / 25.4);
  double heightPt = 297 * (72.0 / 25.4);
  std::string name = "a4";  // "a4" or "letter"
};

inline const NamedPaper a4Sheet{};
inline const NamedPaper letterSheet{8.5 * 72, 11 * 72, "letter"};

inline constexpr KnownOption paperOption{.name = "paper",
                                         .takesValue = true,
                                         .valueName = "a4|letter",
                                         .help = "the paper size (default: LC_PAPER's, else a4)",
                                         .choices = "a4|letter"};

// The paper of a locale named `name` (as LC_ALL, LC_PAPER or LANG hold it,
// "en_US.UTF-8"): letter in the territories that print on it (the United
// States, Canada, Mexico, the Philippines, Chile, Colombia, Costa Rica,
// Guatemala, Nicaragua, Panama, Puerto Rico, El Salvador, Venezuela), A4
// everywhere else and for C, POSIX and an empty name. By the name alone,
// so that it is the same whether or not that locale is installed.
NamedPaper paperOfLocale(std::string_view name);

// The locale's paper: the first of LC_ALL, LC_PAPER and LANG set and not
// empty (the order in which the C library takes them).
NamedPaper localePaper();

// --paper as given (any case), or the locale's when not given.
Result<NamedPaper> readPaper(const ParsedArguments& parsed);

// --paper for a companion that draws one page to a file (the value of
// --`outputOption`): the paper of that page when it is a PDF (`toPdf`);
// given for no PDF, a fault (an SVG or PNG picture is the drawing's own
// size, with no paper round it).
Result<NamedPaper> readPaperOfPage(const ParsedArguments& parsed, bool toPdf,
                                   std::string_view outputOption);

}  // namespace tabrelix::cli
