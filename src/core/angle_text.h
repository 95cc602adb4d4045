#pragma once

#include <string>

// Angles as the companions print them for a person, in UTF-8: degrees and
// minutes, latitudes and longitudes with their names, hour angles and
// declinations as the printed almanac shows them. Each form is written here
// once, every one rounded by the angle kit's splitDegreesMinutes (the
// console's code page 437 forms are angle_format.h's).
namespace tabrelix {

// |value| as degrees and minutes, e.g. "41°22.4'", minutes to `decimals`
// places, rounded once with the carry into the degrees (59.96' shows as
// 1°00.0'); a leading '-' for a negative value that does not round to 0.
// An infinity or NaN is "-".
std::string degreesMinutes(double value, int decimals = 1);

// A latitude "41°22.4'N" or a longitude "65°41.3'W" (E positive; one within
// ±180° named as it is, so −180° is W and 180° E; one beyond, added across
// the date line, brought into (−180°, 180°] first).
std::string latitudeText(double latDeg, int decimals = 1);
std::string longitudeText(double lonDeg, int decimals = 1);

// An hour angle (any number of turns) in [0, 360) as "97°38.5'" (359°59.96'
// shows as 0°00.0'); "-" for an infinity or NaN.
std::string hourAngleText(double deg);

// A declination (north positive) as "N 26°36.1'" or "S 23°26.0'"; one that
// rounds to 0 is named N. "-" for an infinity or NaN.
std::string declinationText(double deg);

// A bearing in [0, 360) as three whole degrees, "045°" (359.6° is "000°").
std::string bearingText(double deg);

// A latitude as the label of a table row, to the whole minute and the
// minutes left out when there are none: "72°N", "0°", "60°S", "51°29'N".
std::string latitudeLabel(double deg);

}  // namespace tabrelix
