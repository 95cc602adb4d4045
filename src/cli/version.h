#pragma once

#include <string_view>

// The program's name and version as every companion and the book print it.
namespace tabrelix {

std::string_view versionText();  // "tabrelix " and the version, no newline

}  // namespace tabrelix
