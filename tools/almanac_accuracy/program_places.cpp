// tabrelix-almanac-places: the almanac engine's GHA, Dec and HP for every body
// at random instants, as CSV, for a comparison with an independent reference
// (compare_with_jpl.py). The instants are uniform in UTC between two years;
// UT1 is taken as UTC, and the TT and UT1 Julian days written beside each row
// are the very ones the engine used, so the reference works at the same time.
// A figure a body does not have (Aries' declination, a star's parallax and
// distance) is an empty cell, never 0.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "almanac/almanac.h"
#include "almanac/star_catalogue.h"

namespace {

using namespace tabrelix::almanac;

struct Options {
  int count = 1000;
  unsigned seed = 1;
  UtcDateTime from{1960, 2, 1, 0, 0, 0.0};  // JPL's DE405 as Debian ships it starts on 1960-01-08
  UtcDateTime to{2051, 1, 1, 0, 0, 0.0};    // exclusive
};

// A figure in full, as the CSV carries it.
std::string figure(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A date typed as YYYY-MM-DD, or exit 2.
UtcDateTime dateArgument(const char* text) {
  const auto reading = parseUtcDate(text);
  if (!reading) {
    std::fprintf(stderr, "tabrelix-almanac-places: '%s': expected %s\n", text,
                 reading.reason().c_str());
    std::exit(2);
  }
  return *reading;
}

// Reads --count N, --seed S, --from DATE, --to DATE (exclusive); exits 2 on anything else.
Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "tabrelix-almanac-places: %s needs a value\n", argv[i]);
      std::exit(2);
    }
    const char* text = argv[++i];
    const long value = std::strtol(text, nullptr, 10);
    if (word == "--count" && value > 0)
      o.count = static_cast<int>(value);
    else if (word == "--seed")
      o.seed = static_cast<unsigned>(value);
    else if (word == "--from")
      o.from = dateArgument(text);
    else if (word == "--to")
      o.to = dateArgument(text);
    else {
      std::fprintf(
          stderr,
          "usage: tabrelix-almanac-places [--count N] [--seed S] [--from DATE] [--to DATE]\n");
      std::exit(2);
    }
  }
  return o;
}

// A random UTC time, uniform from the start of one day to the start of another.
UtcDateTime randomTime(std::mt19937_64& random, const Options& o) {
  std::uniform_real_distribution<double> uniform(0.0,
                                                 static_cast<double>(daysBetween(o.from, o.to)));
  const double days = uniform(random);
  const long whole = static_cast<long>(days);
  return atSecondsOfDay(addDays(o.from, whole), (days - static_cast<double>(whole)) * 86400.0);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = readOptions(argc, argv);
  const auto opened = Almanac::open();
  if (!opened) {
    std::fprintf(stderr, "tabrelix-almanac-places: %s\n", opened.reason().c_str());
    return 1;
  }
  std::mt19937_64 random(options.seed);
  std::printf(
      "body,kind,utc,ut1_jd,tt_jd,gha_deg,dec_deg,hp_arcmin,distance_au,"
      "ra_deg,dec_j2000_deg,pm_ra_mas_per_yr,pm_dec_mas_per_yr,parallax_mas,rv_km_per_s\n");
  const auto stars = starCatalogue();
  for (int n = 0; n < options.count; ++n) {
    const Instant at = *makeInstant(randomTime(random, options));
    for (const Body body : allBodies()) {
      const auto p = opened->place(body, at);
      if (!p) {
        std::fprintf(stderr, "tabrelix-almanac-places: %s\n", p.reason().c_str());
        return 1;
      }
      static constexpr const char* kinds[] = {"aries", "sun", "moon", "planet", "star"};
      std::printf("%s,%s,%s,%.17g,%.17g,%.17g", std::string(bodyName(body)).c_str(),
                  kinds[static_cast<int>(body.kind)], formatUtc(at.utc, 3).c_str(),
                  at.ut1JulianDay(), at.ttJulianDay(), p->ghaDeg);
      const bool aries = body.kind == BodyKind::aries, star = body.kind == BodyKind::star;
      std::printf(",%s,%s,%s", aries ? "" : figure(p->decDeg).c_str(),
                  aries || star ? "" : figure(p->horizontalParallaxArcmin).c_str(),
                  aries || star ? "" : figure(p->distanceAu).c_str());
      if (body.kind == BodyKind::star) {
        const CatalogueStar& s = stars[static_cast<std::size_t>(body.number)];
        std::printf(",%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", s.raDeg, s.decDeg, s.pmRaMasPerYear,
                    s.pmDecMasPerYear, s.parallaxMas, s.radialVelocityKmS);
      } else {
        std::printf(",,,,,,\n");
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
