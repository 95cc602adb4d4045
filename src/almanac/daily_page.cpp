#include "almanac/daily_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "almanac/body_figures.h"
#include "almanac/earth_frame.h"
#include "almanac/rise_set.h"
#include "almanac/star_catalogue.h"
#include "core/angles.h"
#include "core/constants.h"

namespace tabrelix::almanac {

namespace {

// Degrees, north positive, running north to south in uneven steps.
constexpr std::array<double, 31> latitudeColumn = {
    72, 70, 68, 66,  64,  62,  60,  58,  56,  54,  52,  50,  45,  40,  35, 30,
    20, 10, 0,  -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60};

// The Earth's orientation at each hour of the page, 00h to 24h.
std::array<EarthFrame, pageHours + 1> hourlyFrames(const Instant& midnight) {
  std::array<EarthFrame, pageHours + 1> frames;
  // The bound is inclusive: the last hour's v and d need the place at 24h.
  for (int h = 0; h <= pageHours; ++h)
    frames[static_cast<std::size_t>(h)] =
        earthFrameAt(midnight.ut1JulianDay() + h / 24.0, midnight.ttJulianDay() + h / 24.0);
  return frames;
}

// The page's bodies, in the order their faults are told: the Moon's files
// first, then the Sun's, Aries, and the planets.
constexpr std::array<Body, 7> pageBodies = {moon,
                                            sun,
                                            aries,
                                            planet(Planet::venus),
                                            planet(Planet::mars),
                                            planet(Planet::jupiter),
                                            planet(Planet::saturn)};

// A body at every hour of the page as placed so far, or why it cannot be.
struct PlacedHours {
  HourlyBody hours;
  std::array<double, pageHours + 1> distanceAu{};
  std::optional<Failure> fault;
};

// Every body of the page at every hour, hour by hour: the ephemeris works
// the Earth's place once for each instant, and every body placed at that
// instant shares it (body by body it would work it again for each).
std::array<PlacedHours, pageBodies.size()> placedHours(
    const std::array<EarthFrame, pageHours + 1>& frames) {
  std::array<PlacedHours, pageBodies.size()> placed;
  for (std::size_t h = 0; h < frames.size(); ++h) {
    for (std::size_t k = 0; k < pageBodies.size(); ++k) {
      PlacedHours& b = placed[k];
      if (b.fault) continue;
      const Result<ApparentPlace> p = apparentPlaceIn(frames[h], pageBodies[k]);
      if (!p) {
        b.fault = Failure{p.reason()};
        continue;
      }
      b.hours.ghaDeg[h] = p->ghaDeg;
      b.hours.decDeg[h] = p->decDeg;
      b.distanceAu[h] = p->distanceAu;
      b.hours.hpArcmin[h] = horizontalParallaxArcmin(p->distanceAu);
    }
  }
  return placed;
}

// A body at every hour of the page, with its hourly and mean v and d.
Result<HourlyBody> hourlyBody(Body body, const PlacedHours& placed) {
  if (placed.fault) return *placed.fault;
  HourlyBody b = placed.hours;
  b.body = body;
  double vSum = 0;
  for (std::size_t h = 0; h < static_cast<std::size_t>(pageHours); ++h) {
    const double v = vArcminPerHour(body, b.ghaDeg[h], b.ghaDeg[h + 1], 1.0);
    vSum += v;
    if (body.kind != BodyKind::moon) continue;
    b.vArcmin[h] = v;
    b.dArcmin[h] = (b.decDeg[h + 1] - b.decDeg[h]) * 60.0;
  }
  b.meanVArcminPerHour = vSum / pageHours;
  if (body.kind != BodyKind::aries)
    b.meanDArcminPerHour = (b.decDeg[pageHours] - b.decDeg[0]) / pageHours * 60.0;
  b.semiDiameterArcmin = semiDiameterArcmin(body, placed.distanceAu[pageHours / 2]);
  return b;
}

// A name folded for the almanac's alphabetical order: letters only, lower case.
std::string sortKey(std::string_view name) {
  std::string key;
  // "Rigil Kent." becomes "rigilkent". The casts matter because isalpha and tolower are undefined
  // for negative char values.
  for (const char c : name)
    if (std::isalpha(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The catalogue's stars in the almanac's alphabetical order, found once.
const std::vector<std::size_t>& alphabeticalStars() {
  static const std::vector<std::size_t> order = [] {
    std::vector<std::pair<std::string, std::size_t>> keyed;
    for (std::size_t i = 0; i < starCatalogue().size(); ++i)
      keyed.emplace_back(sortKey(bodyName({BodyKind::star, static_cast<int>(i)})), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> stars;
    for (const auto& k : keyed) stars.push_back(k.second);
    return stars;
  }();
  return order;
}

// The 58 stars at 12h of the page, alphabetically.
std::vector<PageStar> pageStars(const EarthFrame& noon) {
  std::vector<PageStar> stars;
  stars.reserve(starCatalogue().size());
  const double aries = ghaAriesDegIn(noon);
  const StarPlaceParameters parameters = starPlaceParametersAt(noon);
  for (const std::size_t i : alphabeticalStars()) {
    const ApparentPlace p = starPlaceIn(noon, parameters, i);
    stars.push_back(
        {{BodyKind::star, static_cast<int>(i)}, normalizedDeg(p.ghaDeg - aries), p.decDeg});
  }
  return stars;
}

// The Moon's elongation from the Sun in ecliptic longitude, degrees [0, 360),
// in a frame (from their apparent right ascension and declination; the
// obliquity's change over the centuries moves a new Moon by seconds).
Result<double> moonElongationDeg(const EarthFrame& frame) {
  const Result<ApparentPlace> moon = apparentPlaceIn(frame, almanac::moon);
  const Result<ApparentPlace> sun = apparentPlaceIn(frame, almanac::sun);
  if (!moon) return Failure{moon.reason()};
  if (!sun) return Failure{sun.reason()};
  const double aries = ghaAriesDegIn(frame);
  constexpr double obliquity = 23.4393 * radiansPerDegree;
  const auto longitude = [&](const ApparentPlace& p) {
    const double ra = toRadians(aries - p.ghaDeg), dec = toRadians(p.decDeg);
    return toDegrees(std::atan2(
        std::sin(ra) * std::cos(obliquity) + std::tan(dec) * std::sin(obliquity), std::cos(ra)));
  };
  return normalizedDeg(longitude(*moon) - longitude(*sun));
}

// The Moon's age at the instant of the UT1 and TT Julian days: days back to
// the conjunction in longitude, found by stepping back at the mean synodic
// rate until it holds to a few seconds.
Result<double> moonAgeDaysAt(double ut1JulianDay, double ttJulianDay) {
  constexpr double degreesPerDay = 360.0 / 29.530589;
  double back = 0;
  for (int step = 0; step < 8; ++step) {
    const Result<double> e =
        moonElongationDeg(earthFrameAt(ut1JulianDay - back, ttJulianDay - back));
    if (!e) return Failure{e.reason()};
    const double ahead = step == 0 ? *e : normalizedSignedDeg(*e);  // past the conjunction: +
    back += ahead / degreesPerDay;
    if (std::fabs(ahead) < 1e-4) break;
  }
  return back;
}

// The same limit at every hour.
HourlyLimits constantLimits(double deg) {
  HourlyLimits limits;
  limits.fill(deg);
  return limits;
}

}  // namespace

// Reads nothing of the page but its Sun and Moon hours, which lets dailyPage call it on a page
// still being filled.
Phenomena phenomenaAt(const DailyPage& page, double latitudeDeg, double longitudeDeg) {
  Phenomena p;
  p.latitudeDeg = latitudeDeg;
  const double sunLimit = sunriseAltitudeDeg(page.sun.semiDiameterArcmin);
  const Crossings sunCrossing =
      altitudeCrossings(page.sun, latitudeDeg, constantLimits(sunLimit), longitudeDeg);
  const Crossings civil =
      altitudeCrossings(page.sun, latitudeDeg, constantLimits(civilTwilightDeg), longitudeDeg);
  const Crossings nautical =
      altitudeCrossings(page.sun, latitudeDeg, constantLimits(nauticalTwilightDeg), longitudeDeg);
  // The Moon's upper limb on the horizon: its centre's geocentric altitude is HP − 34' − SD.
  HourlyLimits moonLimits;
  // The limit varies by hour because the parallax follows the Moon's distance. With HP 57.0', SD
  // is 15.5' and the limit (57.0 − 34 − 15.5) / 60, about 0.12°.
  for (std::size_t h = 0; h < moonLimits.size(); ++h) {
    const double sd = page.moon.hpArcmin[h] * moonRadiusInEarthRadii;
    moonLimits[h] = (page.moon.hpArcmin[h] - refractionAtHorizonArcmin - sd) / 60.0;
  }
  const Crossings moonCrossing =
      altitudeCrossings(page.moon, latitudeDeg, moonLimits, longitudeDeg);
  p.nauticalTwilightBegins = nautical.rising;
  p.civilTwilightBegins = civil.rising;
  p.sunrise = sunCrossing.rising;
  p.sunset = sunCrossing.setting;
  p.civilTwilightEnds = civil.setting;
  p.nauticalTwilightEnds = nautical.setting;
  p.moonrise = moonCrossing.rising;
  p.moonset = moonCrossing.setting;
  return p;
}

double equationOfTimeMin(double sunGhaDeg, double hoursUt) {
  return normalizedSignedDeg(sunGhaDeg - (15.0 * hoursUt - 180.0)) * 4.0;
}

std::span<const double> almanacLatitudesDeg() {
  return latitudeColumn;
}

Result<DailyPage> dailyPage(const Almanac& almanac, const UtcDateTime& date, double ut1MinusUtcS,
                            std::span<const double> latitudesDeg) {
  (void)almanac;  // the ephemeris folder it opened is the one every place is read from
  const UtcDateTime midnight{date.year, date.month, date.day, 0, 0, 0.0};
  const auto instant = makeInstant(midnight, ut1MinusUtcS);
  if (!instant) return Failure{instant.reason()};
  if (!makeInstant(addDays(midnight, 1)))
    return Failure{"a date from 1800-01-02 to 2399-12-30 (the ephemeris' range for a whole page)"};
  DailyPage page;
  page.date = midnight;
  page.midnight = *instant;
  const auto frames = hourlyFrames(page.midnight);
  const auto placed = placedHours(frames);
  std::array<HourlyBody, pageBodies.size()> hours;
  for (std::size_t k = 0; k < pageBodies.size(); ++k) {
    const Result<HourlyBody> b = hourlyBody(pageBodies[k], placed[k]);
    if (!b) return Failure{b.reason()};
    hours[k] = *b;
  }
  page.moon = hours[0];
  page.sun = hours[1];
  page.aries = hours[2];
  for (std::size_t i = 0; i < page.planets.size(); ++i) {
    page.planets[i] = hours[3 + i];
    page.planetPassages[i] = meridianPassage(page.planets[i]);
  }
  page.stars = pageStars(frames[pageHours / 2]);
  page.sunPassage = meridianPassage(page.sun);
  page.moonPassage = meridianPassage(page.moon);
  page.ariesPassage = meridianPassage(page.aries);
  for (const double lat : latitudesDeg) page.phenomena.push_back(phenomenaAt(page, lat));
  page.equationOfTimeMin = {equationOfTimeMin(page.sun.ghaDeg[0], 0),
                            equationOfTimeMin(page.sun.ghaDeg[pageHours / 2], pageHours / 2)};
  const EarthFrame& noon = frames[pageHours / 2];
  const Result<ApparentPlace> moonAtNoon = apparentPlaceIn(noon, almanac::moon);
  const Result<ApparentPlace> sunAtNoon = apparentPlaceIn(noon, almanac::sun);
  if (!moonAtNoon) return Failure{moonAtNoon.reason()};
  if (!sunAtNoon) return Failure{sunAtNoon.reason()};
  page.moonLitFraction = illuminatedFraction(
      phaseAngleDeg({moonAtNoon->ghaDeg, moonAtNoon->decDeg, moonAtNoon->distanceAu},
                    {sunAtNoon->ghaDeg, sunAtNoon->decDeg, sunAtNoon->distanceAu}));
  const Result<double> elongation = moonElongationDeg(noon);
  if (!elongation) return Failure{elongation.reason()};
  page.moonWaxing = *elongation < 180;
  const Result<double> age =
      moonAgeDaysAt(page.midnight.ut1JulianDay() + 0.5, page.midnight.ttJulianDay() + 0.5);
  if (!age) return Failure{age.reason()};
  page.moonAgeDays = *age;
  return page;
}

}  // namespace tabrelix::almanac
