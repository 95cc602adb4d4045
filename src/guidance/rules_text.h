#pragma once

#include <span>
#include <string_view>

// The rules of the method as the help screen shows them and the book prints
// them: naming, signs, and combining the table quantities into Hc and Zn.
namespace tabrelix {

// The help screen's lines, top to bottom, plain ASCII of at most 80
// characters; empty lines separate the groups of rules.
std::span<const std::string_view> rulesText();

}  // namespace tabrelix
