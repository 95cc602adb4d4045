#pragma once

#include <array>

#include "ship/dead_reckoning.h"

// A frame of nautical miles north and east laid on the sphere around one
// point: the azimuthal equidistant projection centred there (1' of arc a
// nautical mile), so that the distance and the bearing of any point from the
// centre are exact, and within a few tens of miles of it the frame is the
// Earth to a few thousandths of a mile. A fix is solved in such a frame
// centred on its latest estimate, laid again at each pass, which holds at a
// pole as well as anywhere: north is along the centre's meridian (at a pole,
// the meridian of its given longitude, the limit of coming up that meridian).
// Pure: no I/O, no state.
namespace tabrelix::ship {

class LocalFrame {
 public:
  explicit LocalFrame(const GeoPoint& centre);

  const GeoPoint& centre() const { return centre_; }
  // Where `p` lies: its great-circle distance from the centre along the
  // bearing at the centre, as NM north and east.
  OffsetNm offsetOf(const GeoPoint& p) const;
  // The point that lies `offset` from the centre (the inverse of offsetOf);
  // at a pole, its longitude is the centre's.
  GeoPoint pointAt(const OffsetNm& offset) const;

 private:
  using Vector = std::array<double, 3>;
  GeoPoint centre_;
  Vector up_, north_, east_;  // unit vectors at the centre, Earth-fixed
};

// The great-circle distance between two points, in degrees of arc.
double arcDegrees(const GeoPoint& a, const GeoPoint& b);

}  // namespace tabrelix::ship
