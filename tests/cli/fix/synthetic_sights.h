#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "cells/log_values.h"
#include "fix/body_lookup.h"
#include "fix/least_squares_fix.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"

// Sights built backwards from a known answer: the ship's true track, the
// body's GHA and declination from the almanac, the exact altitude at the true
// position by the direct spherical formula (written here, not the program's),
// then Hs found by undoing every correction (Hs moved until its corrections
// give that altitude). The log written from them names a DR that is off.
namespace tabrelix::cli::fix::testing {

struct PlannedSight {
  const char* body;
  const char* timeUtc;  // "2026-06-22 04:30:00"
  tabrelix::ship::Limb limb = tabrelix::ship::Limb::centre;
  // Further cells of the sight's row as the log writes them, after its
  // limb: "kind,bearing_deg,ap_lat,ap_lon" (empty: none).
  const char* kind = "";
  const char* bearingDeg = "";
  const char* apLat = "";
  const char* apLon = "";
  double errorArcmin = 0;  // the sight's own error, added to its exact altitude
};

struct SightConditions {
  double heightOfEyeM = 3.2;
  double indexErrorMin = 1.4;  // on the arc
  double temperatureC = 18;
  double pressureHpa = 1004;
};

// The exact altitude (degrees) of a body's centre at `p`.
inline double exactAltitudeDeg(const tabrelix::ship::GeoPoint& p, double ghaDeg, double decDeg) {
  constexpr double r = std::numbers::pi / 180;
  return std::asin(std::sin(p.latDeg * r) * std::sin(decDeg * r) +
                   std::cos(p.latDeg * r) * std::cos(decDeg * r) *
                       std::cos((ghaDeg + p.lonDeg) * r)) /
         r;
}

// Where `to` lies from `from` on the sphere (1' of arc a nautical mile):
// the great-circle distance along the initial bearing, split north and east.
// Exact at any latitude, a pole included (north there is along `from`'s
// meridian), so a test measures the fix with its own geometry.
inline tabrelix::ship::OffsetNm greatCircleOffset(const tabrelix::ship::GeoPoint& from,
                                                  const tabrelix::ship::GeoPoint& to) {
  constexpr double r = std::numbers::pi / 180;
  const double p1 = from.latDeg * r, p2 = to.latDeg * r, dl = (to.lonDeg - from.lonDeg) * r;
  const double cosD = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  const double north = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double east = std::cos(p2) * std::sin(dl);
  const double nm = std::atan2(std::hypot(north, east), cosD) / r * 60;
  const double bearing = std::atan2(east, north);
  return {nm * std::cos(bearing), nm * std::sin(bearing)};
}

// True when `truth` lies inside a fix's 95 % ellipse around `fix`.
inline bool ellipseCovers(const tabrelix::ship::GeoPoint& fix,
                          const tabrelix::fix::ErrorEllipse& ellipse,
                          const tabrelix::ship::GeoPoint& truth) {
  const tabrelix::ship::OffsetNm d = greatCircleOffset(fix, truth);
  const double t = ellipse.majorAxisDeg * std::numbers::pi / 180;
  const double along = d.northNm * std::cos(t) + d.eastNm * std::sin(t);
  const double across = -d.northNm * std::sin(t) + d.eastNm * std::cos(t);
  return std::pow(along / ellipse.semiMajorNm, 2) + std::pow(across / ellipse.semiMinorNm, 2) <= 1;
}

// The Hs whose corrections give `hoDeg`, for a body of `figures`.
inline double sextantAltitudeFor(double hoDeg, const tabrelix::fix::BodyFigures& figures,
                                 tabrelix::ship::Limb limb, const SightConditions& c) {
  tabrelix::ship::CorrectionInputs in;
  in.sextant.indexErrorMin = c.indexErrorMin;
  in.sextant.heightOfEyeM = c.heightOfEyeM;
  in.sextant.temperatureC = c.temperatureC;
  in.sextant.pressureHpa = c.pressureHpa;
  in.semiDiameterDeg = figures.semiDiameterDeg;
  in.horizontalParallaxDeg = figures.horizontalParallaxDeg;
  in.augmentSemiDiameter = figures.isMoon;
  in.sextant.limb = limb;
  in.hsDeg = hoDeg;
  for (int i = 0; i < 50; ++i) in.hsDeg += hoDeg - tabrelix::ship::correctAltitude(in).hoDeg;
  return in.hsDeg;
}

inline std::string degreesText(double deg) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10f", deg);
  return text;
}

// A position as the log writes it, "41.1234567890 N".
inline std::string positionText(double deg, char positive, char negative) {
  return degreesText(std::fabs(deg)) + " " + (deg < 0 ? negative : positive);
}

// The sight log of `sights` taken from the ship on `truth`, its DR moved by `drError`.
inline std::string syntheticLog(const tabrelix::ship::Track& truth,
                                const tabrelix::ship::OffsetNm& drError,
                                const std::vector<PlannedSight>& sights,
                                const tabrelix::fix::BodyLookup& lookup,
                                const SightConditions& c = {}) {
  const tabrelix::ship::GeoPoint dr = tabrelix::ship::movedBy(truth.dr, drError);
  std::string log = "# synthetic sights from a known track\n";
  log += "dr_lat," + positionText(dr.latDeg, 'N', 'S') + "\n";
  log += "dr_lon," + positionText(dr.lonDeg, 'E', 'W') + "\n";
  log += "dr_time," + almanac::formatUtcText(truth.drTimeSec) + "\n";
  log += "course_deg," + degreesText(truth.courseDeg) + "\nspeed_kn," + degreesText(truth.speedKn) +
         "\n";
  log += "eye_m," + degreesText(c.heightOfEyeM) + "\nie_min," + degreesText(c.indexErrorMin) + "\n";
  log += "temp_c," + degreesText(c.temperatureC) + "\npressure_hpa," + degreesText(c.pressureHpa) +
         "\n";
  // The further cells only when a sight has any (a log of a million stars
  // for the benchmarks stays as small as it was).
  const bool further = std::any_of(sights.begin(), sights.end(), [](const PlannedSight& s) {
    return *s.kind || *s.bearingDeg || *s.apLat || *s.apLon;
  });
  log += std::string("body,time_utc,hs,limb,course_deg,speed_kn") +
         (further ? ",kind,bearing_deg,ap_lat,ap_lon" : "") + "\n";
  for (const tabrelix::ship::TrackLeg& change : truth.changes)
    log += "," + almanac::formatUtcText(change.startSec) + ",,," + degreesText(change.courseDeg) +
           "," + degreesText(change.speedKn) + "\n";
  for (const PlannedSight& s : sights) {
    const double t = *tabrelix::cells::readUtcTime(s.timeUtc);
    const tabrelix::fix::BodyLookupResult found = lookup(s.body, t);
    const tabrelix::fix::BodyFigures& f = *found.figures;
    const double ho = exactAltitudeDeg(tabrelix::ship::positionAt(truth, t), f.ghaDeg, f.decDeg) +
                      s.errorArcmin / 60.0;
    const char* limb = s.limb == tabrelix::ship::Limb::lower   ? "lower"
                       : s.limb == tabrelix::ship::Limb::upper ? "upper"
                                                               : "";
    log +=
        std::string(s.body) + "," + s.timeUtc + "," +
        degreesText(sextantAltitudeFor(ho, f, s.limb, c)) + "," + limb +
        (further ? std::string(",,,") + s.kind + "," + s.bearingDeg + "," + s.apLat + "," + s.apLon
                 : std::string()) +
        "\n";
  }
  return log;
}

}  // namespace tabrelix::cli::fix::testing
