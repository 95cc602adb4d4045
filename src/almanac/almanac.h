#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "almanac/bodies.h"
#include "almanac/earth_frame.h"
#include "almanac/time.h"

// The built-in nautical almanac: for a body at an instant, what a navigator
// reads from the printed almanac's daily pages, computed as the true apparent
// geocentric place.
namespace tabrelix::almanac {

// Where Debian keeps the ephemeris files (JPL-derived, 1800 to 2400).
inline constexpr const char* defaultEphemerisPath = "/usr/share/libswe/ephe";
// The ephemeris library keeps the folder's path in 256 bytes and quietly
// drops a longer one (taking its default files instead): a longer path is
// refused rather than passed on.
inline constexpr std::size_t longestEphemerisPath = 255;

// A body's place at one instant. Angles in degrees, small figures in minutes of arc.
struct BodyPlace {
  Body body;
  double ghaDeg = 0;  // Greenwich hour angle, westward, [0, 360)
  double decDeg = 0;  // declination, north positive, [-90, 90]
  double shaDeg =
      0;  // sidereal hour angle = GHA − GHA Aries, [0, 360) (the almanac prints it for stars)
  double ghaAriesDeg = 0;     // GHA of Aries at the same instant, [0, 360)
  double vArcminPerHour = 0;  // hourly GHA change beyond the almanac's adopted rate
                              // (15°00' Sun and planets, 14°19' Moon); 0 for stars and Aries
  double dArcminPerHour =
      0;  // hourly change of declination, signed: + as the body moves north; 0 for Aries
  double semiDiameterArcmin = 0;  // Sun, Moon and planets; 0 for stars and Aries
  double horizontalParallaxArcmin =
      0;  // equatorial horizontal parallax: Moon, Sun, planets; 0 for stars and Aries
  double distanceAu = 0;  // geocentric distance, astronomical units; 0 for stars and Aries
};

// The sky at one instant: the Earth's orientation worked once (one
// evaluation of precession and nutation) and shared by every body placed in
// it; the stars' common parameters prepared when the first star is asked
// for, so that each further star costs well under a microsecond. Made by
// Almanac::skyAt, and used like the Almanac from one thread.
class Sky {
 public:
  // The place of `body`. v and d are the changes over the hour centred on the
  // instant, the body's place worked half an hour either side in the Earth's
  // frame advanced in time.
  Result<BodyPlace> place(Body body) const;

  // The same with v and d left 0, for a caller that works its own rates.
  Result<BodyPlace> placeWithoutRates(Body body) const;

  // The GHA of Aries (Greenwich apparent sidereal time), degrees [0, 360).
  double ghaAriesDeg() const { return ghaAriesDegIn(now_); }

 private:
  friend class Almanac;
  explicit Sky(const Instant& at);

  enum When : std::size_t { before, now, after };  // half an hour apart
  Result<ApparentPlace> apparentPlace(Body body, When when) const;
  const EarthFrame& frame(When when) const;

  EarthFrame now_;
  // Made on first need:
  mutable std::optional<FramesAround> around_;
  mutable std::array<std::optional<StarPlaceParameters>, 3> stars_;
};

// The almanac engine over the ephemeris files in one folder.
//
// The ephemeris library keeps process-wide state (its data folder and file
// cache): an Almanac sets the folder when it is made, and every call reads
// through it. Make one Almanac per process and use it from one thread. Apart
// from that the interface is value in, value out: the same body and instant
// always give the same place.
class Almanac {
 public:
  // Opens the ephemeris files in `ephemerisPath`; the error names what is missing.
  static Result<Almanac> open(const std::string& ephemerisPath = defaultEphemerisPath);

  // The almanac over the same folder with its files opened (and checked)
  // only when a Sun, Moon or planet is first placed: for a request of Aries
  // and the stars alone, which need none of them. A missing file is then the
  // fault of that first place.
  static Result<Almanac> openWhenNeeded(const std::string& ephemerisPath = defaultEphemerisPath);

  // The sky at `at`, for placing several bodies at one instant.
  Sky skyAt(const Instant& at) const { return Sky(at); }

  // The place of `body` at `at`. v and d are the changes over the hour centred on `at`.
  Result<BodyPlace> place(Body body, const Instant& at) const { return skyAt(at).place(body); }

  // The GHA of Aries (Greenwich apparent sidereal time) at `at`, degrees [0, 360).
  double ghaAriesDeg(const Instant& at) const { return skyAt(at).ghaAriesDeg(); }

 private:
  explicit Almanac(std::string ephemerisPath) : ephemerisPath_(std::move(ephemerisPath)) {}
  std::string ephemerisPath_;
};

}  // namespace tabrelix::almanac
