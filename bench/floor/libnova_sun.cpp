// The peer of `tabrelix almanac sun --at T` as a process: the Sun's GHA and
// Dec at one instant from libnova, the way its own documentation works them
// (VSOP87 for the Earth, then libnova's nutation and aberration), with the
// one step its Sun needs to stand in the true equator of date: its solar
// coordinates come out referred to J2000, which left alone puts the Sun's GHA
// some 20' out in 2026, so they are precessed to the date with libnova's own
// precession. One line printed, nothing else loaded; within about 0.4' of
// the almanac's place.
//   libnova_sun [YYYY-MM-DDTHH:MM:SS]    (UTC; default 2026-12-24T12:00:00)
#include <libnova/libnova.h>

#include <cstdio>

int main(int argc, char** argv) {
  ln_date date{2026, 12, 24, 12, 0, 0.0};
  if (argc > 1 && std::sscanf(argv[1], "%d-%d-%dT%d:%d:%lf", &date.years, &date.months, &date.days,
                              &date.hours, &date.minutes, &date.seconds) != 6) {
    std::fprintf(stderr, "libnova_sun: expected YYYY-MM-DDTHH:MM:SS\n");
    return 2;
  }
  const double ut = ln_get_julian_day(&date), tt = ln_get_jde(ut);
  ln_equ_posn j2000{}, ofDate{};
  ln_get_solar_equ_coords(tt, &j2000);
  ln_get_equ_prec(&j2000, tt, &ofDate);
  const double gha = ln_range_degrees(ln_get_apparent_sidereal_time(ut) * 15.0 - ofDate.ra);
  std::printf("Sun GHA %.4f Dec %.4f\n", gha, ofDate.dec);
  return 0;
}
