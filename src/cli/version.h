#pragma once

#include <string>
#include <string_view>

// The program's name and version as every companion and the book print it,
// and the notice of --version.
namespace tabrelix::cli {

std::string_view versionText();  // "tabrelix " and the version, no newline

// --version of the program and of each companion: the version, the
// copyright and the licence, as GNU tools print them; ends in a newline.
std::string versionNotice();

}  // namespace tabrelix::cli
