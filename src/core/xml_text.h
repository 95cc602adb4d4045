#pragma once

#include <string>
#include <string_view>

// Text set into an XML document (an SVG picture, a GPX file).
namespace tabrelix {

// `text` with &, <, > and " escaped: safe as element content and inside a
// double-quoted attribute. The apostrophe stays as it is, so a minute sign
// (12°34.5') reads as itself in the file.
std::string xmlEscaped(std::string_view text);

}  // namespace tabrelix
