/*
 * Converts between positions and miles north and east of a centre, through three perpendicular
 * unit vectors fixed at construction. offsetOf projects a point's vector on them and stretches the
 * horizontal part to the arc's length; pointAt turns the up vector through that arc and reads
 * latitude and longitude back.
 */
#include "ship/local_frame.h"

#include <cmath>

#include "core/angles.h"

namespace tabrelix::ship {

namespace {

constexpr double nmPerRadian = 60.0 / radiansPerDegree;

using Vector = std::array<double, 3>;

// The unit vector of a point (x toward 0°E on the equator, z toward the north pole).
Vector unitVector(const GeoPoint& p) {
  const double lat = toRadians(p.latDeg), lon = toRadians(p.lonDeg);
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const Vector& a, const Vector& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

LocalFrame::LocalFrame(const GeoPoint& centre) : centre_(centre), up_(unitVector(centre)) {
  const double lat = toRadians(centre.latDeg), lon = toRadians(centre.lonDeg);
  // Written from the angles, not from the up vector, so that they hold at a pole too.
  north_ = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  east_ = {-std::sin(lon), std::cos(lon), 0.0};
}

OffsetNm LocalFrame::offsetOf(const GeoPoint& p) const {
  const Vector v = unitVector(p);
  const double north = dot(v, north_), east = dot(v, east_);
  const double across = std::hypot(north, east);
  // At the centre there is no direction to scale, and the divisions below would be 0 / 0.
  if (across == 0) return {};
  // atan2 of both parts keeps its precision for tiny arcs, where an arccosine of the dot product
  // would lose digits.
  const double nm = std::atan2(across, dot(v, up_)) * nmPerRadian;
  return {nm * north / across, nm * east / across};
}

GeoPoint LocalFrame::pointAt(const OffsetNm& offset) const {
  const double nm = std::hypot(offset.northNm, offset.eastNm);
  if (nm == 0) return centre_;
  // The division by nm is folded into s, so the loop can use the raw offset as a direction.
  const double angle = nm / nmPerRadian, c = std::cos(angle), s = std::sin(angle) / nm;
  Vector v;
  for (int i = 0; i < 3; ++i)
    v[i] = c * up_[i] + s * (offset.northNm * north_[i] + offset.eastNm * east_[i]);
  const double horizontal = std::hypot(v[0], v[1]);
  const double lat = std::atan2(v[2], horizontal) / radiansPerDegree;
  // On the axis atan2(0, 0) would give longitude 0 whatever the centre's meridian.
  const double lon = horizontal == 0 ? centre_.lonDeg : std::atan2(v[1], v[0]) / radiansPerDegree;
  return {lat, lon};
}

double arcDegrees(const GeoPoint& a, const GeoPoint& b) {
  const OffsetNm o = LocalFrame(a).offsetOf(b);
  return std::hypot(o.northNm, o.eastNm) / 60.0;
}

}  // namespace tabrelix::ship
