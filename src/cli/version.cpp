/*
 * Puts the program's name and version into one literal, which the longer notice starts with, so
 * the two cannot disagree.
 */
#include "cli/version.h"

namespace tabrelix::cli {

std::string_view versionText() {
  // Adjacent literals join at compile time, so TABRELIX_VERSION must itself be a quoted string.
  return "tabrelix " TABRELIX_VERSION;
}

std::string versionNotice() {
  return std::string(versionText()) +
         "\n"
         "Copyright (C) 2026 the TABRELIX developers.\n"
         "License AGPLv3+: GNU AGPL version 3 or later <https://gnu.org/licenses/agpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tabrelix::cli
