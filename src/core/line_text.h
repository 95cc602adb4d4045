#pragma once

#include <string>
#include <string_view>

#include "core/angle_format.h"

// One line of text laid out the way a screen line is printed: text at the
// cursor, figures through their pictures, and column stops. Used where a
// line must read the same on the screen and elsewhere (a printed page).
namespace tabrelix {

class LineText {
 public:
  LineText& text(std::string_view s);                         // bytes at the end of the line
  LineText& byte(char c);                                     // one byte (a code page 437 mark)
  LineText& degree();                                         // the degree sign
  LineText& picture(std::string_view picture, double value);  // see pictureFormat
  LineText& angle(double degrees, AngleStyle style);          // see formatAngle
  // Blanks up to column n (1-based), as Screen::columnStop on one row; a
  // line already at or past column n is left as it is.
  LineText& stop(int n);

  // The line with trailing blanks trimmed, as a screen row reads back.
  std::string str() const;

 private:
  std::string text_;
};

}  // namespace tabrelix
