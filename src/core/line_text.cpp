/*
 * Builds a line by appending to one byte string; each appending call returns the object for
 * chaining, and str() trims a copy.
 */
#include "core/line_text.h"

#include "core/number_format.h"
#include "core/screen.h"

namespace tabrelix {

LineText& LineText::text(std::string_view s) {
  text_ += s;
  return *this;
}

LineText& LineText::byte(char c) {
  text_ += c;
  return *this;
}

LineText& LineText::degree() {
  return byte(kDegreeSign);
}

LineText& LineText::picture(std::string_view pictureText, double value) {
  return text(pictureFormat(pictureText, value));
}

LineText& LineText::angle(double degrees, AngleStyle style) {
  return text(formatAngle(degrees, style));
}

LineText& LineText::stop(int n) {
  // Column n has n - 1 bytes before it: "abc" with stop(6) grows to five. Testing n > 1 first
  // keeps a negative n from turning into a huge size.
  if (n > 1 && text_.size() < static_cast<std::size_t>(n - 1)) {
    text_.resize(static_cast<std::size_t>(n - 1), ' ');
  }
  return *this;
}

std::string LineText::str() const {
  std::string line = text_;
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace tabrelix
