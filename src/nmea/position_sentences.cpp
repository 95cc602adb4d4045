#include "nmea/position_sentences.h"

#include "nmea/sentence.h"

namespace tabrelix::nmea {

namespace {

// "IN" + type, the address of a sentence.
std::string address(std::string_view type) {
  return std::string(talker) + std::string(type);
}

std::string position(const ship::GeoPoint& at) {
  return latitudeFields(at.latDeg) + "," + longitudeFields(at.lonDeg);
}

}  // namespace

std::string ownShipSentences(const EstimatedPosition& p) {
  const std::string time = timeField(p.timeSec);
  const char* status = p.stale ? "V" : "A";
  // GGA: time, position, quality (6 estimated, 0 invalid), satellites in
  // use (none), HDOP (none without satellites), the altitude above mean sea
  // level (0.0 m: a ship's position is at the sea's surface, within the
  // tide), geoid separation (not known), the age and station of
  // differential corrections (none). A GGA with more empty fields than
  // these is dropped whole by some readers (a Signal K server's), and with
  // it the quality 6 that marks the position estimated.
  const std::string gga = address("GGA") + "," + time + "," + position(p.at) + "," +
                          (p.stale ? "0" : "6") + ",00,,0.0,M,,M,,";
  // RMC: time, status, position, speed over ground, course over ground,
  // date, magnetic variation (not known here), mode E, navigational status
  // (C caution, U unsafe).
  const std::string rmc = address("RMC") + "," + time + "," + status + "," + position(p.at) + "," +
                          speedField(p.speedKn) + "," + courseField(p.courseDeg) + "," +
                          dateField(p.timeSec) + ",,,E," + (p.stale ? "U" : "C");
  // GLL: position, time, status, mode E.
  const std::string gll = address("GLL") + "," + position(p.at) + "," + time + "," + status + ",E";
  return framed(gga) + framed(rmc) + framed(gll);
}

std::string targetSentence(const EstimatedPosition& p, std::string_view name) {
  // TLL: target number, position, name, time of the data, status (T
  // tracking, L lost), reference target (none).
  return framed(address("TLL") + ",01," + position(p.at) + "," + textField(name, 20) + "," +
                timeField(p.timeSec) + "," + (p.stale ? "L" : "T") + ",");
}

std::string waypointSentence(const ship::GeoPoint& at, std::string_view name) {
  return framed(address("WPL") + "," + position(at) + "," + textField(name, 20));
}

std::string textSentence(std::string_view message) {
  return framed(address("TXT") + ",01,01,01," + textField(message, longestText));
}

}  // namespace tabrelix::nmea
