/*
 * Answers a lookup by body name and time with two sets of figures: those tabulated on the daily
 * page around the hour, and the exact place at the instant. sightFigures returns a closure that
 * finds the body, fetches the day's page from a map it keeps between calls, and adds the previous
 * day's page for a sight in the first hour. figuresAt then copies both sets into one SightAlmanac.
 * A failure to find the body, work the page or compute the place comes back as a Failure.
 */
#include "cli/sight_figures.h"

#include <map>
#include <memory>

#include "almanac/body_figures.h"
#include "almanac/daily_page.h"
#include "cli/almanac_text.h"

namespace tabrelix::cli {

namespace {

namespace alm = tabrelix::almanac;

// The page's hourly figures of the body (Aries' for a star).
const alm::HourlyBody& hourlyOf(const alm::DailyPage& page, alm::Body body) {
  switch (body.kind) {
    case alm::BodyKind::sun:
      return page.sun;
    case alm::BodyKind::moon:
      return page.moon;
    case alm::BodyKind::planet:
      return page.planets.at(static_cast<std::size_t>(body.number));
    // A star has no hourly column of its own: its GHA is that of Aries plus its SHA, so the Aries
    // rows serve for it.
    default:
      return page.aries;
  }
}

tutor::BodyClass classOf(alm::Body body) {
  switch (body.kind) {
    case alm::BodyKind::sun:
      return tutor::BodyClass::sun;
    case alm::BodyKind::moon:
      return tutor::BodyClass::moon;
    case alm::BodyKind::planet:
      return tutor::BodyClass::planet;
    // Aries does not get this far, since sightFigures turns it away before any figures are made.
    default:
      return tutor::BodyClass::star;
  }
}

// The figures of `body` at `at` from the day's page (and the day before's,
// whose 23h is the hour before 00h) and the exact place.
Result<tutor::SightAlmanac> figuresAt(const alm::Almanac& almanac, const alm::DailyPage& page,
                                      const alm::DailyPage* dayBefore, alm::Body body,
                                      const alm::UtcDateTime& when) {
  const auto instant = alm::makeInstant(when);
  if (!instant) return Failure{instant.reason()};
  const auto place = almanac.place(body, *instant);
  if (!place) return Failure{place.reason()};
  const bool star = body.kind == alm::BodyKind::star;
  const alm::HourlyBody& hourly = hourlyOf(page, body);
  const auto h = static_cast<std::size_t>(when.hour);
  tutor::SightAlmanac a;
  a.body = classOf(body);
  a.bodyName = std::string(alm::bodyName(body));
  a.incrementColumns = {alm::adoptedGhaRateDegPerHour(alm::sun), alm::ariesGhaRateDegPerHour,
                        alm::adoptedGhaRateDegPerHour(alm::moon)};
  a.incrementRateDegPerHour =
      star ? alm::ariesGhaRateDegPerHour : alm::adoptedGhaRateDegPerHour(body);
  // The page gives a star one SHA and one declination for the whole day, so this same declination
  // goes into each of its hourly rows.
  double starDec = 0;
  if (star) {
    for (const alm::PageStar& s : page.stars) {
      if (s.body == body) {
        a.shaDeg = s.shaDeg;
        starDec = s.decDeg;
      }
    }
  }
  // Rows 0, 1 and 2 are the hour before, the hour of the sight and the hour after: 14h takes
  // indices 13, 14 and 15. A sight at 23h reads index 24, so the page's arrays must reach that
  // far.
  for (std::size_t k = 0; k < 3; ++k) {
    // True only for row 0 of a sight in hour 0. The test comes before the subtraction because the
    // indices are unsigned and h + k - 1 would wrap round to a huge value.
    if (h + k < 1) {
      if (!dayBefore) continue;
      const alm::HourlyBody& before = hourlyOf(*dayBefore, body);
      a.hours[k] = {before.ghaDeg[23], star ? starDec : before.decDeg[23], true};
      continue;
    }
    const std::size_t at = h + k - 1;
    a.hours[k] = {hourly.ghaDeg[at], star ? starDec : hourly.decDeg[at], true};
  }
  // The Moon's v and d are taken for the hour itself, while the Sun and the planets use the page's
  // mean; a star has neither.
  const bool moon = body.kind == alm::BodyKind::moon;
  a.vArcmin = star ? 0 : moon ? hourly.vArcmin[h] : hourly.meanVArcminPerHour;
  a.dArcmin =
      star ? 0 : dAsNamed(hourly.decDeg[h], moon ? hourly.dArcmin[h] : hourly.meanDArcminPerHour);
  a.sdArcmin = hourly.semiDiameterArcmin;
  a.hpArcmin = hourly.hpArcmin[h];
  // These come from the place at the instant itself, not from interpolating the rows above, so
  // they can be set against a result worked from the page.
  a.exactGhaDeg = place->ghaDeg;
  a.exactDecDeg = place->decDeg;
  a.exactGhaAriesDeg = place->ghaAriesDeg;
  a.exactSdArcmin = place->semiDiameterArcmin;
  a.exactHpArcmin = place->horizontalParallaxArcmin;
  return a;
}

}  // namespace

tutor::AlmanacLookup sightFigures(const alm::Almanac& almanac) {
  // Held by shared_ptr so that copies of the lookup share one set of pages. The almanac is
  // captured by reference, and pages are never removed while the lookup lives.
  auto pages = std::make_shared<std::map<long, alm::DailyPage>>();
  return
      [&almanac, pages](std::string_view name, alm::UtcSeconds at) -> Result<tutor::SightAlmanac> {
        const std::optional<alm::Body> body = alm::findBody(name);
        if (!body) return Failure{"Body: " + alm::unknownBodyText(name)};
        if (body->kind == alm::BodyKind::aries)
          return Failure{
              "Body: Aries is no body to take a sight of, expected the Sun, the Moon, a "
              "planet or a star"};
        const alm::UtcDateTime when = alm::utcDateTimeAt(at);
        const alm::UtcDateTime midnight{when.year, when.month, when.day, 0, 0, 0.0};
        // The page of a day, worked once.
        auto pageOf = [&](const alm::UtcDateTime& date) -> Result<const alm::DailyPage*> {
          const long day = alm::daysBetween({2000, 1, 1, 0, 0, 0.0}, date);
          auto found = pages->find(day);
          if (found == pages->end()) {
            // A page that fails is not stored, so the next call for that day tries again.
            auto page = alm::dailyPage(almanac, date, 0, {});
            if (!page) return Failure{page.reason()};
            found = pages->emplace(day, std::move(*page)).first;
          }
          // The pointer stays good when the day before is added later, because inserting into a
          // std::map does not move its other elements.
          return &found->second;
        };
        const auto page = pageOf(midnight);
        if (!page) return Failure{page.reason()};
        const alm::DailyPage* dayBefore = nullptr;
        // A failure here does not fail the sight: dayBefore stays null and figuresAt leaves the
        // row of the hour before unfilled.
        if (when.hour == 0) {
          if (const auto before = pageOf(alm::addDays(midnight, -1))) dayBefore = *before;
        }
        return figuresAt(almanac, **page, dayBefore, *body, when);
      };
}

}  // namespace tabrelix::cli
