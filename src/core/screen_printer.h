#pragma once

#include <string_view>

#include "core/angle_format.h"
#include "core/screen.h"

// Printing on a screen model: text, line ends, column stops, windows, and
// figures through their pictures and angle styles. What every screen and the
// work form print with, with or without a terminal behind the model.
namespace tabrelix {

class ScreenPrinter {
 public:
  explicit ScreenPrinter(Screen& screen) : screen_(screen) {}

  Screen& screen() { return screen_; }

  void print(std::string_view text) { screen_.print(text); }
  void endLine() { screen_.endLine(); }
  void emptyLine() { screen_.endLine(); }
  void columnStop(int n) { screen_.columnStop(n); }
  void clear() { screen_.clear(); }
  void setWindow(int top, int bottom) { screen_.setWindow(top, bottom); }
  void resetWindow() { screen_.resetWindow(); }
  void printPicture(std::string_view picture, double value);  // see pictureFormat
  void printAngle(double value, AngleStyle style);            // see formatAngle
  void printDegreeSign() { screen_.printChar(kDegreeSign); }

 protected:
  Screen& screen_;
};

}  // namespace tabrelix
