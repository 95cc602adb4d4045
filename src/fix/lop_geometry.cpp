#include "fix/lop_geometry.h"

#include <cmath>

#include "core/angles.h"
#include "ship/local_frame.h"

namespace tabrelix::fix {

LopSegment lopSegment(const LineOfPosition& lop, const ship::GeoPoint& near, double halfLengthNm) {
  // In a frame centred on the line's own point, where the line is straight
  // and its bearing true, whatever the latitude.
  const ship::LocalFrame frame(lop.onLine);
  const double z = toRadians(lop.normalDeg);
  const double un = std::cos(z), ue = std::sin(z);  // toward the body
  const auto along = [&](const ship::GeoPoint& p) {
    const ship::OffsetNm o = frame.offsetOf(p);
    return -o.northNm * ue + o.eastNm * un;
  };
  const auto pointAlong = [&](double nm) { return frame.pointAt({-nm * ue, nm * un}); };
  LopSegment s;
  const double foot = along(near);
  s.foot = pointAlong(foot);
  s.from = pointAlong(foot - halfLengthNm);
  s.to = pointAlong(foot + halfLengthNm);
  s.intercept = pointAlong(along(lop.apAtFixTime));
  return s;
}

}  // namespace tabrelix::fix
