#include "sight/work_form.h"

#include <string>
#include <string_view>

#include "core/numeric.h"
#include "core/plain_text.h"

namespace tabrelix::sight {

namespace {

using enum AngleStyle;

// One name letter or sign character.
void letter(ScreenPrinter& console, char c) {
  console.print(std::string(1, c));
}

// " <- <-": the pair of arrows that points at a result.
void resultArrows(ScreenPrinter& console) {
  const std::string arrow(1, kArrowLeft);
  console.print(" " + arrow + " " + arrow);
}

// An angle of the azimuth in degrees and tenths, then the degree sign.
void tenthsOfDegree(ScreenPrinter& c, double degrees) {
  c.printPicture("###.#", degrees);
  c.printDegreeSign();
}

// Z with its name and side, then Zn: "N  12.3° W,  Zn = 347.7°", as the
// reduction gives them (row 20) and as the direct check does (row 27).
void printZAndZn(ScreenPrinter& c, char name, double z, char side, double zn) {
  letter(c, name);
  c.print(" ");
  tenthsOfDegree(c, z);
  c.print(" ");
  letter(c, side);
  c.print(",  Zn = ");
  tenthsOfDegree(c, zn);
}

// Rows 8, 9 and 11: an angle with its name on the left (Dec, b, d+b), a
// logarithm of the tables on the right (A, B, A+B).
void printAngleBesideLog(ScreenPrinter& c, std::string_view label, double angle, char name,
                         std::string_view logLabel, double log) {
  c.print(label);
  c.columnStop(6);
  c.printAngle(angle, signedDeg3Tenths);
  c.print(" ");
  letter(c, name);
  c.columnStop(25);
  c.print(logLabel);
  c.printPicture("######", log);
  c.endLine();
}

// Rows 17 and 18: C or D on the left, the part of Z it gives on the right
// (Z' or Z"), with its sign and name.
void printLogBesideZPart(ScreenPrinter& c, std::string_view logLabel, double log,
                         std::string_view partLabel, char sign, double part, char name) {
  c.print(logLabel);
  c.columnStop(8);
  c.printPicture("#####", log);
  c.columnStop(26);
  c.print(partLabel);
  letter(c, sign);
  c.print(" ");
  tenthsOfDegree(c, part);
  c.print(" ");
  letter(c, name);
  c.endLine();
}

// A distance in nautical miles from an angle in degrees, one minute a mile.
double nauticalMiles(double degrees) {
  return held(degrees * 60);
}

// Rows 1 to 3: the AP beside the DR position.
void printPositionRows(ScreenPrinter& c, const SightAngles& a, const SightNames& n,
                       const ReductionValues& r) {
  c.emptyLine();
  c.print(" AP Lat = ");
  c.printAngle(r.position.apLat, signedDeg2Tenths);
  letter(c, r.position.apLatName);
  c.columnStop(25);
  c.print(" DR Lat = ");
  c.printAngle(a.latValue, signedDeg2Tenths);
  letter(c, n.latName);
  c.endLine();
  c.print(" AP Lon =");
  c.printAngle(r.position.apLon, signedDeg3Tenths);
  letter(c, n.lonName);
  c.columnStop(25);
  c.print(" DR Lon =");
  c.printAngle(a.lonValue, signedDeg3Tenths);
  letter(c, n.lonName);
  c.endLine();
}

// Rows 4 and 5: declination, Ho, GHA, the LHA at the AP and t.
void printBodyRows(ScreenPrinter& c, const SightAngles& a, const SightNames& n,
                   const ReductionValues& r) {
  c.print(" Dec    = ");
  c.printAngle(r.position.absDec, signedDeg2Tenths);
  letter(c, n.decName);
  c.columnStop(25);
  c.print(" Ho     = ");
  c.print(n.hoSign == '-' ? "-" : " ");
  c.printAngle(a.hoValue, deg2Tenths);
  c.endLine();
  c.print(" GHA    =");
  c.printAngle(a.ghaValue, signedDeg3Tenths);
  c.columnStop(25);
  c.print(" LHA    =");
  c.printAngle(r.position.lha, signedDeg3Tenths);
  c.columnStop(49);
  c.print(" t  = ");
  letter(c, r.position.meridianMarker);
  c.printAngle(r.position.meridianAngle, deg3Tenths);
  letter(c, r.position.meridianName);
  c.endLine();
}

// Rows 6 to 9: the Table I entry, with A and B beside the declination and b.
void printTableIRows(ScreenPrinter& c, const SightNames& n, const ReductionValues& r) {
  c.emptyLine();
  c.print("TABLE I  ENTRY: Lat = ");
  c.printPicture("##", r.position.tableLat);
  c.printDegreeSign();
  c.print(",  t = ");
  c.printPicture("###", r.position.meridianAngle);
  c.printDegreeSign();
  c.print(",  GIVES: b, A, C, Z'");
  c.endLine();
  printAngleBesideLog(c, "Dec =", r.position.absDec, n.decName, "  A = ", r.tableI.logA);
  printAngleBesideLog(c, "  b =", r.tableI.bAngle, r.tableI.bName, "  B = ", r.altitude.logB);
}

// Rows 10 to 14: d+b, A+B and the Table II entries that give Hc.
void printHcRows(ScreenPrinter& c, const ReductionValues& r) {
  c.columnStop(6);
  c.print(" ------------");
  c.columnStop(30);
  c.print(" -------");
  c.endLine();
  printAngleBesideLog(c, "d+b =", r.entry.dPlusBShown, r.entry.dPlusBName,
                      "A+B = ", r.tableI.logA + r.altitude.logB);
  if (r.entry.dPlusB > 90) {
    c.print("CORR: d+b > 90");
    c.printDegreeSign();
    c.print(", 180-db");
  }
  c.endLine();
  c.print("TABLE II ENTRY: d+b =");
  c.printAngle(r.entry.entryAngle, r.interpolated ? deg3Tenths : deg3Whole);
  c.print(", GIVES: B, D");
  c.endLine();
  c.print("TABLE II ENTRY: A+B =");
  c.printPicture("######", r.tableI.logA + r.altitude.logB);
  c.print(",  GIVES: Hc = ");
  c.print(r.altitude.hcSign == '-' ? "-" : " ");
  c.printAngle(r.altitude.hc, r.interpolated ? deg2Tenths : deg2Whole);
  resultArrows(c);
  c.endLine();
}

}  // namespace

void printAltitudeRows(ScreenPrinter& console, const SightAngles& angles, const SightNames& names,
                       const ReductionValues& r) {
  printPositionRows(console, angles, names, r);
  printBodyRows(console, angles, names, r);
  printTableIRows(console, names, r);
  printHcRows(console, r);
}

namespace {

// Rows 15 to 18: the Table II entry with C+D, and C, D beside Z' and Z".
void printZSecondRows(ScreenPrinter& c, const ReductionValues& r) {
  c.emptyLine();
  c.print("TABLE II ENTRY: C+D =");
  c.printPicture("######", r.azimuth.cPlusD);
  c.print(",  GIVES: Z\" =");
  tenthsOfDegree(c, r.azimuth.zSecond);
  c.endLine();
  printLogBesideZPart(c, "  C = ", r.tableI.logC, "Z' = ", r.azimuth.zPrimeSign, r.tableI.zPrime,
                      r.tableI.bName);
  printLogBesideZPart(c, "  D = ", r.azimuth.logD, "Z\" = ", r.azimuth.zSecondSign,
                      r.azimuth.zSecond, r.azimuth.zSecondName);
}

// Rows 19 to 21: C+D beside Z and Zn, and the corrections applied.
void printZRows(ScreenPrinter& c, const ReductionValues& r) {
  c.columnStop(7);
  c.print("-------");
  c.columnStop(30);
  c.print(" ---------");
  c.endLine();
  c.print("C+D = ");
  c.columnStop(8);
  c.printPicture("#####", r.azimuth.cPlusD);
  c.columnStop(26);
  c.print("Z  = ");
  printZAndZn(c, r.azimuth.zName, r.azimuth.zAngle, r.azimuth.zSide, r.azimuth.zn);
  resultArrows(c);
  c.endLine();
  if (r.azimuth.cPlusDCorrected) c.print("CORR: C+D > 10,000");
  if (r.altitude.hcSign == '-') {
    c.columnStop(25);
    c.print(" CORR: Neg. Hc, Z=180-Z");
  }
  c.endLine();
}

// Rows 22 to 25: the intercept, the LOP EP and its distance off the circle.
void printLopRows(ScreenPrinter& c, const InterceptValues& i) {
  c.print("Intercept =");
  c.printPicture("####.#", nauticalMiles(i.intercept));
  c.print(" NM ");
  c.print(i.toward ? "Toward, Ho>Hc," : "Away, Ho<Hc,");
  c.print(" Plot LOP from AP Lat and AP Lon");
  c.endLine();
  c.emptyLine();
  c.print("LOP EP: Lat = ");
  c.printAngle(i.epLat, signedDeg2Tenths);
  c.print(" ");
  letter(c, i.epLatName);
  c.print(",  Lon =");
  c.printAngle(i.epLon, signedDeg3Tenths);
  c.print(" ");
  letter(c, i.epLonName);
  c.endLine();
  c.print("LOP to body error =");
  c.printPicture("###.#", nauticalMiles(i.lopToBodyError));
  c.print(" NM");
  c.endLine();
}

// Rows 26 and 27: Hc, Z and Zn by the direct formulas.
void printCheckRows(ScreenPrinter& c, const InterceptValues& i) {
  c.emptyLine();
  c.print("Verify: Hc = ");
  c.printAngle(i.checkHc, signedDeg2Tenths);
  c.print(",  Z  = ");
  printZAndZn(c, i.checkName, i.checkZ, i.checkSide, i.checkZn);
  c.print("T");
  c.endLine();
}

}  // namespace

void printAzimuthRows(ScreenPrinter& console, const ReductionValues& r) {
  printZSecondRows(console, r);
  printZRows(console, r);
}

void printInterceptRows(ScreenPrinter& console, const InterceptValues& i) {
  printLopRows(console, i);
  printCheckRows(console, i);
}

void printWorkForm(ScreenPrinter& console, const SightAngles& angles, const SightNames& names,
                   const SightReduction& reduction) {
  printAltitudeRows(console, angles, names, reduction.reduction);
  printAzimuthRows(console, reduction.reduction);
  printInterceptRows(console, reduction.intercept);
}

Screen workFormScreen(const SightAngles& angles, const SightNames& names,
                      const SightReduction& reduction) {
  Screen screen;
  ScreenPrinter printer(screen);
  printer.clear();
  printWorkForm(printer, angles, names, reduction);
  return screen;
}

std::string workFormText(const SightInputs& inputs, const SightReduction& reduction) {
  return plainText(workFormScreen(computeSightAngles(inputs), sightNamesOf(inputs), reduction));
}

}  // namespace tabrelix::sight
