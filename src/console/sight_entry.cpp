/*
 * Asks for the parts of a sight in a fixed order and turns them into signed angles. Each answer is
 * written straight into the caller's inputs, so it becomes the default at the next visit, and
 * answers already given remain if an exception ends the entry early. Names and signs are asked
 * until accepted, while numbers are taken without a range check here.
 */
#include "console/sight_entry.h"

#include <string_view>

namespace tabrelix::sight {

namespace {

// A prompt and its number entry on one line.
void askNumber(Console& console, std::string_view prompt, double& field) {
  console.print(prompt);
  console.enterNumber(field);
}

// A prompt and its name entry, asked again on the next line, with the last
// accepted name as the default, until `accept` takes the (folded) answer.
template <typename Accept>
void askName(Console& console, std::string_view prompt, std::string& field, Accept accept) {
  // Copied before the entry overwrites field. With N accepted before, a refused X is put back to
  // N, so the next prompt offers N again.
  const std::string accepted = field;
  for (;;) {
    console.print(prompt);
    console.enterText(field);
    // accept gets field itself, not a copy, so a folded name is what stays stored.
    if (accept(field)) return;
    field = accepted;
  }
}

bool latitudeName(std::string& name) {
  return foldLatitudeName(name);
}
bool longitudeName(std::string& name) {
  return foldLongitudeName(name);
}
bool altitudeSign(std::string& sign) {
  return isAltitudeSign(sign);
}

}  // namespace

SightAngles enterSight(Console& console, SightInputs& in) {
  console.emptyLine();
  askNumber(console, "ENTER DR LATITUDE (DEG) ", in.latDeg);
  askNumber(console, "ENTER DR LATITUDE (MIN) ", in.latMin);
  askName(console, "ENTER DR LATITUDE SIGN (N/S) ", in.latName, latitudeName);
  console.emptyLine();
  askNumber(console, "ENTER DECLINATION (DEG) ", in.decDeg);
  askNumber(console, "ENTER DECLINATION (MIN) ", in.decMin);
  askName(console, "ENTER DECLINATION SIGN (N/S) ", in.decName, latitudeName);
  console.emptyLine();
  askNumber(console, "ENTER Ho (DEG) ", in.hoDeg);
  askNumber(console, "ENTER Ho (MIN) ", in.hoMin);
  askName(console, "ENTER Ho SIGN (+/-) ", in.hoSign, altitudeSign);
  console.emptyLine();
  // LHA is GHA corrected by the longitude, so at longitude 0 the two are equal; the hint has to
  // precede the GHA prompt.
  console.print(" (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)");
  console.endLine();
  askNumber(console, "ENTER GHA (DEG) ", in.ghaDeg);
  askNumber(console, "ENTER GHA (MIN) ", in.ghaMin);
  console.emptyLine();
  askNumber(console, "ENTER DR LONGITUDE (DEG) ", in.lonDeg);
  askNumber(console, "ENTER DR LONGITUDE (MIN) ", in.lonMin);
  askName(console, "ENTER DR LONGITUDE SIGN (W/E) ", in.lonName, longitudeName);
  // By now both names and the longitude name and Ho sign have passed their tests.
  return computeSightAngles(in);
}

}  // namespace tabrelix::sight
