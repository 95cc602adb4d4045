#include "almanac/earth_frame.h"

#include <erfa.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>

#include "almanac/star_catalogue.h"
#include "core/angles.h"

namespace tabrelix::almanac {

namespace {

constexpr double degPerRad = degreesPerRadian;
constexpr double radPerMas = 1.0 / (1000.0 * 3600.0) / degPerRad;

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

// The apparent geocentric place of a Sun, Moon or planet from the ephemeris:
// a vector in the GCRS (AU) turned into the intermediate system of date.
std::optional<ApparentPlace> solarSystemPlace(const EarthFrame& f, Body body, std::string& error) {
  constexpr int flags =
      SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ;
  double x[6] = {};
  char message[AS_MAXCH] = "";
  const int used = swe_calc(f.ttJulianDay, ephemerisNumber(body), flags, x, message);
  if (used < 0 || (used & SEFLG_SWIEPH) == 0) {
    error = "the ephemeris files cannot give this body at this time";
    std::string detail(message);  // the library's own words, on one line
    std::replace(detail.begin(), detail.end(), '\n', ' ');
    while (!detail.empty() && (detail.back() == ' ' || detail.back() == ';')) detail.pop_back();
    if (!detail.empty()) error += " (" + detail + ")";
    return std::nullopt;
  }
  double gcrs[3] = {x[0], x[1], x[2]};
  double cirs[3];
  double c2i[3][3];
  eraCr(const_cast<double(*)[3]>(f.celestialToIntermediate), c2i);  // ERFA takes no const
  eraRxp(c2i, gcrs, cirs);
  double ra = 0, dec = 0;
  eraC2s(cirs, &ra, &dec);
  ApparentPlace p;
  p.ghaDeg = normalizedDeg((f.earthRotationRad - ra) * degPerRad);
  p.decDeg = dec * degPerRad;
  p.distanceAu = eraPm(cirs);
  return p;
}

// The apparent place of a catalogue star: space motion, parallax, light
// deflection by the Sun and aberration, from J2000 to the date.
ApparentPlace starPlace(const EarthFrame& f, const CatalogueStar& s) {
  const double dec = s.decDeg / degPerRad;
  double ri = 0, di = 0, eo = 0;
  eraAtci13(s.raDeg / degPerRad, dec, s.pmRaMasPerYear * radPerMas / std::cos(dec),
            s.pmDecMasPerYear * radPerMas, s.parallaxMas / 1000.0, s.radialVelocityKmS,
            f.ttJulianDay, 0.0, &ri, &di, &eo);
  ApparentPlace p;
  p.ghaDeg = normalizedDeg((f.earthRotationRad - ri) * degPerRad);
  p.decDeg = di * degPerRad;
  return p;
}

}  // namespace

EarthFrame earthFrameAt(double ut1JulianDay, double ttJulianDay) {
  EarthFrame f{};
  f.ttJulianDay = ttJulianDay;
  f.ut1JulianDay = ut1JulianDay;
  eraC2i06a(ttJulianDay, 0.0, f.celestialToIntermediate);
  f.earthRotationRad = eraEra00(ut1JulianDay, 0.0);
  f.equationOfOriginsRad = eraEo06a(ttJulianDay, 0.0);
  return f;
}

double ghaAriesDegIn(const EarthFrame& frame) {
  return normalizedDeg((frame.earthRotationRad - frame.equationOfOriginsRad) * degPerRad);
}

std::optional<ApparentPlace> apparentPlaceIn(const EarthFrame& frame, Body body,
                                             std::string& error) {
  switch (body.kind) {
    case BodyKind::aries:
      return ApparentPlace{ghaAriesDegIn(frame), 0.0, 0.0};
    case BodyKind::star: {
      const auto stars = starCatalogue();
      if (body.number < 0 || static_cast<std::size_t>(body.number) >= stars.size()) {
        error = "no such star";
        return std::nullopt;
      }
      return starPlace(frame, stars[static_cast<std::size_t>(body.number)]);
    }
    default:
      return solarSystemPlace(frame, body, error);
  }
}

void useEphemerisFolder(const std::string& path) {
  swe_set_ephe_path(path.c_str());
}

}  // namespace tabrelix::almanac
