// The measurement behind the choice of library: libnova's VSOP87 planets and
// ELP2000-82B Moon (J2000 places, brought to the true equator and equinox of
// date with libnova's own precession, nutation and aberration) set beside the
// program's places, which are themselves within 0.003' of JPL's DE405. Not
// part of the build; run it on the CSV of tabrelix-almanac-places:
//
//   g++ -O2 -std=c++20 tools/almanac_accuracy/libnova_comparison.cpp -lnova -o
//   /tmp/libnova_comparison /tmp/libnova_comparison places.csv
//
// Prints per body the largest and RMS difference in RA (times cos Dec) and
// in Dec, minutes of arc.
#include <libnova/libnova.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>
int main(int argc, char** argv) {
  FILE* f = std::fopen(argv[1], "r");
  char line[4096];
  std::fgets(line, sizeof line, f);
  double aries = 0;
  struct Stat {
    double maxRa = 0, maxDec = 0, sumRa = 0, sumDec = 0;
    int n = 0;
  };
  std::map<std::string, Stat> stats;
  while (std::fgets(line, sizeof line, f)) {
    std::vector<std::string> c;
    std::string cur;
    for (char* p = line; *p && *p != '\n'; ++p) {
      if (*p == ',') {
        c.push_back(cur);
        cur.clear();
      } else
        cur += *p;
    }
    c.push_back(cur);
    const std::string body = c[0];
    const double tt = std::atof(c[4].c_str()), gha = std::atof(c[5].c_str()),
                 dec = std::atof(c[6].c_str());
    if (body == "Aries") {
      aries = gha;
      continue;
    }
    ln_equ_posn p{};
    if (body == "Sun") continue;  // the Sun: ERFA's Earth already serves, within 0.002'
    if (body == "Moon")
      ln_get_lunar_equ_coords_prec(tt, &p, 0.0);
    else if (body == "Venus")
      ln_get_venus_equ_coords(tt, &p);
    else if (body == "Mars")
      ln_get_mars_equ_coords(tt, &p);
    else if (body == "Jupiter")
      ln_get_jupiter_equ_coords(tt, &p);
    else if (body == "Saturn")
      ln_get_saturn_equ_coords(tt, &p);
    else
      continue;
    ln_equ_posn q{}, r{};
    {
      ln_get_equ_prec(&p, tt, &q);
      if (body != "Moon") {
        ln_equ_posn a{};
        ln_get_equ_aber(&q, tt, &a);
        q = a;
      }
      ln_nutation nu{};
      ln_get_nutation(tt, &nu);
      {  // nutation in RA and Dec (first order)
        const double eps = nu.ecliptic * M_PI / 180, a = q.ra * M_PI / 180, d = q.dec * M_PI / 180;
        r.ra = q.ra + (std::cos(eps) + std::sin(eps) * std::sin(a) * std::tan(d)) * nu.longitude -
               std::cos(a) * std::tan(d) * nu.obliquity;
        r.dec = q.dec + std::sin(eps) * std::cos(a) * nu.longitude + std::sin(a) * nu.obliquity;
      }
      p = r;
    }
    const double ra = std::fmod(aries - gha + 720.0, 360.0);
    const double dRa = std::remainder(p.ra - ra, 360.0) * std::cos(dec * M_PI / 180) * 60,
                 dDec = (p.dec - dec) * 60;
    Stat& s = stats[body];
    s.maxRa = std::fmax(s.maxRa, std::fabs(dRa));
    s.maxDec = std::fmax(s.maxDec, std::fabs(dDec));
    s.sumRa += dRa * dRa;
    s.sumDec += dDec * dDec;
    ++s.n;
  }
  for (auto& [b, s] : stats)
    std::printf("| %s | %.3f | %.3f | %.3f | %.3f |\n", b.c_str(), s.maxRa,
                std::sqrt(s.sumRa / s.n), s.maxDec, std::sqrt(s.sumDec / s.n));
}
