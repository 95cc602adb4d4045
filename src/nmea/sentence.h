#pragma once

#include <string>
#include <string_view>

#include "almanac/time.h"

// NMEA 0183 sentences as chart plotters and gpsd read them: the frame
// ($, the address and fields, *, the checksum, CR LF) and the fields of a
// position and a time, each written to the width and rounding NMEA 0183 4.x
// gives them. Pure: no I/O, no state.
namespace tabrelix::nmea {

// The talker of every sentence sent: IN, integrated navigation, a position
// worked by the ship's navigation rather than received from satellites (a
// GNSS talker, GP or GN, would say the opposite).
inline constexpr std::string_view talker = "IN";

// The longest sentence NMEA 0183 allows, $ to LF.
inline constexpr std::size_t longestSentence = 82;

// The checksum of a sentence: the exclusive or of every byte between $ and
// *, as two upper-case hexadecimal digits.
std::string checksumOf(std::string_view body);

// "$" + body + "*" + checksum + CR LF; body is the address and the fields
// ("INGLL,3609.0000,N,...").
std::string framed(std::string_view body);

// A latitude as "ddmm.mmmm,N" and a longitude as "dddmm.mmmm,W": minutes to
// 0.0001' (about 0.2 m), rounded once with the carry into the degrees; a
// longitude in [-180, 180), so 180° reads as 18000.0000,W.
std::string latitudeFields(double latDeg);
std::string longitudeFields(double lonDeg);

// The time of day as "hhmmss.ss" and the date as "ddmmyy" of a UTC time,
// both of it rounded to the hundredth of a second (so 23:59:59.999 is
// 00:00:00.00 of the next day in both).
std::string timeField(almanac::UtcSeconds sec);
std::string dateField(almanac::UtcSeconds sec);

// A course (true, degrees) to a tenth, in [0, 360): "245.0".
std::string courseField(double courseDeg);
// A speed (knots) to a tenth: "12.0".
std::string speedField(double speedKn);

// A text field with the characters NMEA 0183 keeps for itself ($ * , ! \ ^
// ~ and every control character) and any byte beyond ASCII as spaces, and
// no longer than `longest` characters.
std::string textField(std::string_view text, std::size_t longest);

}  // namespace tabrelix::nmea
