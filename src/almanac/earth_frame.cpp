#include "almanac/earth_frame.h"

#include <erfa.h>
#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "almanac/almanac.h"
#include "almanac/star_catalogue.h"
#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double radPerMas = 1.0 / (1000.0 * 3600.0) / degreesPerRadian;

// The ephemeris library's number for a Sun, Moon or planet.
int ephemerisNumber(Body body) {
  switch (body.kind) {
    case BodyKind::sun:
      return SE_SUN;
    case BodyKind::moon:
      return SE_MOON;
    default:
      break;
  }
  constexpr int planets[4] = {SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};
  return planets[body.number & 3];
}

// The frame's matrix as ERFA takes it.
void copyMatrix(const double (&from)[3][3], double (&to)[3][3]) {
  for (int i = 0; i < 3; ++i) std::copy_n(from[i], 3, to[i]);
}

constexpr int ephemerisFlags =
    SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ;

// The folder the ephemeris library is to read, and whether it has been told
// it yet. The library keeps its folder and its open files for the whole
// process; this is the program's side of that one state. Telling it opens
// both files and places the Moon at J2000 (the library learns the files'
// edition so), which a request for Aries and the stars alone never needs:
// it is told before its first look-up.
struct EphemerisFolder {
  std::string path = defaultEphemerisPath;
  bool told = false;
  std::optional<Failure> fault;  // when told: why its files cannot serve
};
EphemerisFolder& ephemerisFolder() {
  static EphemerisFolder folder;
  return folder;
}

// Whether the library found its planets' file (ifno 0) or its Moon's (1) and
// read a span of dates from it, as it says after its latest look-up.
bool ephemerisFileOpened(int fileNumber) {
  double firstDay = 0, lastDay = 0;
  int edition = 0;
  const char* path = swe_get_current_file_data(fileNumber, &firstDay, &lastDay, &edition);
  return path != nullptr && lastDay > firstDay;
}

// Tells the library its folder if it has not been told, then nothing when
// the files can serve, else the fault that names them. The Sun needs the
// Moon's file too (the Earth is the Earth-Moon barycentre less the Moon's
// share); without it the library would quietly take a coarser Moon.
std::optional<Failure> ephemerisFolderFault() {
  EphemerisFolder& folder = ephemerisFolder();
  if (!folder.told) {
    swe_set_ephe_path(folder.path.c_str());
    folder.told = true;
    if (!ephemerisFileOpened(0) || !ephemerisFileOpened(1))
      folder.fault =
          Failure{"no usable ephemeris files (sepl_18.se1, semo_18.se1) in " + folder.path};
  }
  return folder.fault;
}

// The apparent geocentric vector of a Sun, Moon or planet in the GCRS (AU)
// at `ttJulianDay`, or why the ephemeris cannot give it.
Result<std::array<double, 3>> ephemerisVector(double ttJulianDay, Body body) {
  if (const std::optional<Failure> fault = ephemerisFolderFault()) return *fault;
  double x[6] = {};
  char message[AS_MAXCH] = "";
  const int used = swe_calc(ttJulianDay, ephemerisNumber(body), ephemerisFlags, x, message);
  if (used < 0 || (used & SEFLG_SWIEPH) == 0) {
    std::string error = "the ephemeris files cannot give this body at this time";
    std::string detail(message);  // the library's own words, on one line
    std::replace(detail.begin(), detail.end(), '\n', ' ');
    while (!detail.empty() && (detail.back() == ' ' || detail.back() == ';')) detail.pop_back();
    if (!detail.empty()) error += " (" + detail + ")";
    return Failure{error};
  }
  return std::array<double, 3>{x[0], x[1], x[2]};
}

// The apparent geocentric place of a Sun, Moon or planet from the ephemeris:
// a vector in the GCRS (AU) turned into the intermediate system of date.
Result<ApparentPlace> solarSystemPlace(const EarthFrame& f, Body body) {
  const Result<std::array<double, 3>> vector = ephemerisVector(f.ttJulianDay, body);
  if (!vector) return Failure{vector.reason()};
  double gcrs[3] = {(*vector)[0], (*vector)[1], (*vector)[2]};  // ERFA takes no const
  double cirs[3];
  double c2i[3][3];  // ERFA takes no const
  copyMatrix(f.celestialToIntermediate, c2i);
  eraRxp(c2i, gcrs, cirs);
  double ra = 0, dec = 0;
  eraC2s(cirs, &ra, &dec);
  ApparentPlace p;
  p.ghaDeg = normalizedDeg(toDegrees(f.earthRotationRad - ra));
  p.decDeg = toDegrees(dec);
  p.distanceAu = eraPm(cirs);
  return p;
}

// The star parameters worked from the Earth's state (ERFA's astrometry
// context for a geocentric observer, less its matrix, which is the frame's).
StarPlaceParameters fromEarthState(double ttJulianDay, const double (&position)[3],
                                   const double (&velocity)[3], const double (&fromSun)[3]) {
  StarPlaceParameters s;
  s.ttJulianDay = ttJulianDay;
  std::copy_n(position, 3, s.earthBarycentricAu);
  std::copy_n(velocity, 3, s.earthVelocityAuPerDay);
  std::copy_n(fromSun, 3, s.earthFromSunAu);
  double pv[2][3], heliocentric[3];  // ERFA takes no const
  std::copy_n(position, 3, pv[0]);
  std::copy_n(velocity, 3, pv[1]);
  std::copy_n(fromSun, 3, heliocentric);
  eraASTROM astrom{};
  eraApcg(ttJulianDay, 0.0, pv, heliocentric, &astrom);
  s.yearsSinceJ2000 = astrom.pmt;
  std::copy_n(astrom.eh, 3, s.sunToEarthDirection);
  s.sunToEarthAu = astrom.em;
  std::copy_n(astrom.v, 3, s.earthVelocityOverLightSpeed);
  s.inverseLorentzFactor = astrom.bm1;
  return s;
}

// The frame at UT1 and TT with the nutation given: precession (with the
// frame bias) worked at TT, then the pole, the origin and the equinox. The
// CIO locator s is worked from its series unless `cioLocatorRad` gives it.
EarthFrame frameWithNutation(double ut1JulianDay, double ttJulianDay, double nutationLongitudeRad,
                             double nutationObliquityRad,
                             std::optional<double> cioLocatorRad = std::nullopt) {
  EarthFrame f{};
  f.ttJulianDay = ttJulianDay;
  f.ut1JulianDay = ut1JulianDay;
  f.nutationLongitudeRad = nutationLongitudeRad;
  f.nutationObliquityRad = nutationObliquityRad;
  double gamma = 0, phi = 0, psi = 0, epsilon = 0;  // the Fukushima-Williams angles
  eraPfw06(ttJulianDay, 0.0, &gamma, &phi, &psi, &epsilon);
  double biasPrecessionNutation[3][3];
  eraFw2m(gamma, phi, psi + nutationLongitudeRad, epsilon + nutationObliquityRad,
          biasPrecessionNutation);
  eraBpn2xy(biasPrecessionNutation, &f.poleXRad, &f.poleYRad);
  f.cioLocatorRad =
      cioLocatorRad ? *cioLocatorRad : eraS06(ttJulianDay, 0.0, f.poleXRad, f.poleYRad);
  eraC2ixys(f.poleXRad, f.poleYRad, f.cioLocatorRad, f.celestialToIntermediate);
  f.earthRotationRad = eraEra00(ut1JulianDay, 0.0);
  f.equationOfOriginsRad = eraEors(biasPrecessionNutation, f.cioLocatorRad);
  return f;
}

}  // namespace

EarthFrame earthFrameAt(double ut1JulianDay, double ttJulianDay) {
  double nutationLongitudeRad = 0, nutationObliquityRad = 0;
  eraNut00b(ttJulianDay, 0.0, &nutationLongitudeRad, &nutationObliquityRad);
  return frameWithNutation(ut1JulianDay, ttJulianDay, nutationLongitudeRad, nutationObliquityRad);
}

FramesAround framesAround(const EarthFrame& frame, double days) {
  // The nutation's change over the span from one more evaluation, taken as
  // steady either side: its rate changes by a hundred-thousandth of an
  // arcsecond in half an hour. The CIO locator s moves by less than a
  // millionth of an arcsecond in that time, so the frame's own serves.
  double longitudeAfter = 0, obliquityAfter = 0;
  eraNut00b(frame.ttJulianDay + days, 0.0, &longitudeAfter, &obliquityAfter);
  const double longitudeChange = longitudeAfter - frame.nutationLongitudeRad;
  const double obliquityChange = obliquityAfter - frame.nutationObliquityRad;
  return {frameWithNutation(frame.ut1JulianDay - days, frame.ttJulianDay - days,
                            frame.nutationLongitudeRad - longitudeChange,
                            frame.nutationObliquityRad - obliquityChange, frame.cioLocatorRad),
          frameWithNutation(frame.ut1JulianDay + days, frame.ttJulianDay + days, longitudeAfter,
                            obliquityAfter, frame.cioLocatorRad)};
}

double ghaAriesDegIn(const EarthFrame& frame) {
  return normalizedDeg(toDegrees(frame.earthRotationRad - frame.equationOfOriginsRad));
}

Result<ApparentPlace> apparentPlaceIn(const EarthFrame& frame, Body body) {
  switch (body.kind) {
    case BodyKind::aries:
      return ApparentPlace{ghaAriesDegIn(frame), 0.0, 0.0};
    case BodyKind::star:
      return Failure{"a star is placed with the star parameters of its instant"};
    default:
      return solarSystemPlace(frame, body);
  }
}

StarPlaceParameters starPlaceParametersAt(const EarthFrame& frame) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(frame.ttJulianDay, 0.0, heliocentric, barycentric);
  return fromEarthState(frame.ttJulianDay, barycentric[0], barycentric[1], heliocentric[0]);
}

StarPlaceParameters starPlaceParametersAdvanced(const StarPlaceParameters& parameters,
                                                double days) {
  // The Sun's pull, GM in AU³/day² (the Gaussian constant squared).
  constexpr double gaussK = 0.01720209895;
  const double* h = parameters.earthFromSunAu;
  const double r = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
  double position[3], velocity[3], fromSun[3];
  for (int i = 0; i < 3; ++i) {
    const double acceleration = -gaussK * gaussK * parameters.earthFromSunAu[i] / (r * r * r);
    const double moved =
        parameters.earthVelocityAuPerDay[i] * days + 0.5 * acceleration * days * days;
    position[i] = parameters.earthBarycentricAu[i] + moved;
    fromSun[i] = parameters.earthFromSunAu[i] + moved;
    velocity[i] = parameters.earthVelocityAuPerDay[i] + acceleration * days;
  }
  return fromEarthState(parameters.ttJulianDay + days, position, velocity, fromSun);
}

ApparentPlace starPlaceIn(const EarthFrame& frame, const StarPlaceParameters& stars,
                          std::size_t starNumber) {
  const CatalogueStar& s = starCatalogue()[starNumber];
  eraASTROM astrom{};
  astrom.pmt = stars.yearsSinceJ2000;
  std::copy_n(stars.earthBarycentricAu, 3, astrom.eb);
  std::copy_n(stars.sunToEarthDirection, 3, astrom.eh);
  astrom.em = stars.sunToEarthAu;
  std::copy_n(stars.earthVelocityOverLightSpeed, 3, astrom.v);
  astrom.bm1 = stars.inverseLorentzFactor;
  copyMatrix(frame.celestialToIntermediate, astrom.bpn);
  const double dec = s.decDeg / degreesPerRadian;
  double ri = 0, di = 0;
  eraAtciq(s.raDeg / degreesPerRadian, dec, s.pmRaMasPerYear * radPerMas / std::cos(dec),
           s.pmDecMasPerYear * radPerMas, s.parallaxMas / 1000.0, s.radialVelocityKmS, &astrom, &ri,
           &di);
  ApparentPlace p;
  p.ghaDeg = normalizedDeg(toDegrees(frame.earthRotationRad - ri));
  p.decDeg = toDegrees(di);
  return p;
}

std::optional<Failure> ephemerisFilesFault() {
  return ephemerisFolderFault();
}

void useEphemerisFolder(const std::string& path) {
  ephemerisFolder() = {path, false, std::nullopt};
}

}  // namespace tabrelix::almanac
