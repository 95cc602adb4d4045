// The floor of `tabrelix almanac sun --at T` as a process: the same two
// libraries called once each the minimal way (one precession-nutation
// evaluation, the ephemeris at the instant and half an hour either side for
// v and d), one line printed. Nothing else is loaded.
//   almanac_floor [EPHEMERIS_FOLDER]
#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

#include <cstdio>

int main(int argc, char** argv) {
  swe_set_ephe_path(argc > 1 ? argv[1] : "/usr/share/libswe/ephe");
  const double ut1 = 2461399.0, tt = ut1 + 69.184 / 86400.0;  // 2026-12-24T12:00Z
  double npb[3][3], x = 0, y = 0, c2i[3][3];
  double dpsi = 0, deps = 0, epsa = 0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraNut00b(tt, 0.0, &dpsi, &deps);  // the almanac's model: IAU 2006 precession, IAU 2000B nutation
  eraPn06(tt, 0.0, dpsi, deps, &epsa, rb, rp, rbp, rn, npb);
  eraBpn2xy(npb, &x, &y);
  eraC2ixys(x, y, eraS06(tt, 0.0, x, y), c2i);
  double gha[3], dec[3];
  for (int k = 0; k < 3; ++k) {
    const double shift = (k - 1) / 48.0;
    double v[6], cirs[3], ra = 0;
    char message[AS_MAXCH];
    if (swe_calc(
            tt + shift, SE_SUN,
            SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ, v,
            message) < 0)
      return 1;
    eraRxp(c2i, v, cirs);
    eraC2s(cirs, &ra, &dec[k]);
    gha[k] = eraAnp(eraEra00(ut1 + shift, 0.0) - ra) * ERFA_DR2D;
    dec[k] *= ERFA_DR2D;
  }
  std::printf("Sun GHA %.4f Dec %.4f v %.2f d %.2f\n", gha[1], dec[1],
              eraAnpm((gha[2] - gha[0] - 15.0) * ERFA_DD2R) * ERFA_DR2D * 60.0,
              (dec[2] - dec[0]) * 60.0);
  return 0;
}
