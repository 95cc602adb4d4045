#pragma once

#include <string>

// The fourteen entered fields of one sight. One instance lives for the run:
// the entry screen and the worked examples overwrite it, nothing resets it.
namespace tabrelix {

struct SightInputs {
  double latDeg = 30, latMin = 33;
  std::string latName = "N";
  double decDeg = 15, decMin = 22;
  std::string decName = "N";
  double hoDeg = 50, hoMin = 0;
  std::string hoSign = "+";
  double ghaDeg = 110, ghaMin = 11;
  double lonDeg = 150, lonMin = 44;
  std::string lonName = "W";
};

// The start-up sight: DR 30°33' N, 150°44' W; Dec 15°22' N; Ho +50°00'; GHA 110°11'.
inline void loadSightDefaults(SightInputs& sight) {
  sight = SightInputs{};
}

}  // namespace tabrelix
