// The band of the almanac's rows and of Hs to Ho, measured: over random
// sights of every kind of body, a student's GHA, Dec and Ho worked the
// printed almanac's way (the daily page's hourly figures and v and d to
// 0.1', the increments and the v and d corrections to 0.1'; the Sun's v left
// out against an hourly GHA adjusted as a printed almanac's is; the dip and
// each altitude correction as its table prints it, the Moon's main
// correction by Ha to 5' and its HP correction by the band of Ha) against the exact
// figures the program works. The largest difference must lie within the
// band the checker allows, so that no student working a faithful almanac
// is marked wrong; it is printed for the manual's statement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "almanac/almanac.h"
#include "almanac/body_figures.h"
#include "cli/book/altitude_tables.h"
#include "cli/sight_figures.h"
#include "core/angles.h"
#include "plan/built_in_almanac.h"
#include "ship/altitude_corrections.h"
#include "tutor/marking.h"

namespace tabrelix::cli::check {
namespace {

double tenths(double arcmin) {
  return std::round(arcmin * 10) / 10;
}

using tabrelix::plan::testing::theAlmanac;

struct Largest {
  double gha = 0, dec = 0, ho = 0;
};

TEST(CheckBand, ThePrintedAlmanacsWayLiesWithinTheBand) {
  const auto lookup = sightFigures(theAlmanac());
  const char* bodies[] = {"Sun",    "Moon",   "Venus",  "Mars",    "Jupiter",
                          "Saturn", "Sirius", "Kochab", "Canopus", "Acrux"};
  std::mt19937 random(20260622);
  std::uniform_real_distribution<double> when(almanac::utcSecondsOf({1990, 1, 1, 0, 0, 0.0}),
                                              almanac::utcSecondsOf({2040, 1, 1, 0, 0, 0.0}));
  std::uniform_real_distribution<double> altitude(10, 80);
  std::uniform_int_distribution<std::size_t> which(0, std::size(bodies) - 1);
  std::uniform_int_distribution<int> limb(0, 1);
  std::uniform_real_distribution<double> eye(1.5, 25);
  Largest largest;
  Largest byKind[4];
  for (int i = 0; i < 600; ++i) {
    const char* body = bodies[which(random)];
    const double at = std::floor(when(random));
    const auto f = lookup(body, at);
    ASSERT_TRUE(f) << f.reason();
    const double past = at - 3600 * std::floor(at / 3600);
    const double t = past / 3600;
    const bool star = f->body == tutor::BodyClass::star;
    // GHA and Dec the printed almanac's way.
    double gha = 0, dec = 0;
    if (star) {
      gha = tenths(f->hours[1].ghaDeg * 60) + tenths(almanac::ariesGhaRateDegPerHour * 60 * t) +
            tenths(f->shaDeg * 60);
      dec = tenths(f->hours[1].decDeg * 60);
    } else {
      double hour = tenths(f->hours[1].ghaDeg * 60);
      double vCorrection = tenths(tenths(f->vArcmin) * t);
      if (f->body == tutor::BodyClass::sun) {
        // A printed almanac's Sun: its hourly GHA adjusted (the half hour's
        // less 7°30'), so that v is left out.
        const auto half = lookup(body, at - past + 1800);
        ASSERT_TRUE(half);
        hour = tenths(normalizedDeg(half->exactGhaDeg - 7.5) * 60);
        vCorrection = 0;
      }
      gha = hour + tenths(f->incrementRateDegPerHour * 60 * t) + vCorrection;
      const double named =
          tenths(std::fabs(f->hours[1].decDeg) * 60) + tenths(tenths(f->dArcmin) * t);
      dec = (f->hours[1].decDeg < 0 ? -1 : 1) * named;
    }
    const double ghaError = std::fabs(angleDifferenceDeg(gha / 60, f->exactGhaDeg)) * 60;
    const double decError = std::fabs(dec - f->exactDecDeg * 60);
    // Ho from a random Ha by the tables.
    const double ha = std::round(altitude(random) * 600) / 600;
    const bool upper = limb(random) == 1;
    ship::CorrectionInputs in;
    in.hsDeg = ha;
    in.sextant.limb = f->body == tutor::BodyClass::sun || f->body == tutor::BodyClass::moon
                          ? (upper ? ship::Limb::upper : ship::Limb::lower)
                          : ship::Limb::centre;
    in.semiDiameterDeg = f->exactSdArcmin / 60;
    in.horizontalParallaxDeg = f->exactHpArcmin / 60;
    in.augmentSemiDiameter = f->body == tutor::BodyClass::moon;
    const double exact = (ship::correctAltitude(in).hoDeg - ha) * 60;
    double tables = 0;
    switch (f->body) {
      case tutor::BodyClass::sun:
        tables =
            tenths(book::sunCentreCorrectionArcmin(ha)) + (upper ? -1 : 1) * tenths(f->sdArcmin);
        break;
      case tutor::BodyClass::moon: {
        const double byFive = std::round(ha * 12) / 12;
        const double band = (std::floor(ha / book::kMoonBandDeg) + 0.5) * book::kMoonBandDeg;
        const double hp = tenths(f->hpArcmin);
        const double main =
            tenths(book::moonCorrectionArcmin(byFive, book::kMoonBaseHpArcmin, false)) -
            (upper ? book::kMoonUpperLimbArcmin : 0);
        const double base = book::moonCorrectionArcmin(band, book::kMoonBaseHpArcmin, false) -
                            (upper ? book::kMoonUpperLimbArcmin : 0);
        tables = main + tenths(book::moonCorrectionArcmin(band, hp, upper) - base);
        break;
      }
      case tutor::BodyClass::planet:
        tables = tenths(book::starCorrectionArcmin(ha)) +
                 tenths(ship::parallaxCorrectionMin(ha, tenths(f->hpArcmin) / 60));
        break;
      case tutor::BodyClass::star:
        tables = tenths(book::starCorrectionArcmin(ha));
        break;
    }
    // The dip from its critical table: to 0.1'.
    const double dip = ship::dipCorrectionMin(eye(random));
    const double hoError = std::fabs(tables - exact) + std::fabs(tenths(dip) - dip);
    Largest& k = byKind[static_cast<int>(f->body)];
    for (Largest* l : {&largest, &k}) {
      l->gha = std::max(l->gha, ghaError);
      l->dec = std::max(l->dec, decError);
      l->ho = std::max(l->ho, hoError);
    }
  }
  const char* kinds[] = {"Sun", "Moon", "planets", "stars"};
  for (int k = 0; k < 4; ++k)
    std::printf("band: %-8s GHA %.3f'  Dec %.3f'  Ho %.3f'\n", kinds[k], byKind[k].gha,
                byKind[k].dec, byKind[k].ho);
  EXPECT_LE(largest.gha, tutor::kAlmanacBandMin);
  EXPECT_LE(largest.dec, tutor::kAlmanacBandMin);
  EXPECT_LE(largest.ho, tutor::kAlmanacBandMin);
}

}  // namespace
}  // namespace tabrelix::cli::check
