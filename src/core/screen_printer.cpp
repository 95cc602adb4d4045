/*
 * Formats figures as text first, then prints them at the screen's cursor under its usual wrapping.
 */
#include "core/screen_printer.h"

#include "core/number_format.h"

namespace tabrelix {

void ScreenPrinter::printPicture(std::string_view picture, double value) {
  screen_.print(pictureFormat(picture, value));
}

void ScreenPrinter::printAngle(double value, AngleStyle style) {
  screen_.print(formatAngle(value, style));
}

}  // namespace tabrelix
