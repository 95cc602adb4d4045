#include "fix/lop_geometry.h"

#include <cmath>

#include "core/angles.h"

namespace tabrelix::fix {

LopSegment lopSegment(const LineOfPosition& lop, const GeoPoint& near, double halfLengthNm) {
  const double z = toRadians(lop.znDeg);
  const double un = std::cos(z), ue = std::sin(z);  // toward the body
  LopSegment s;
  s.intercept = movedBy(lop.apAtFixTime, {lop.interceptNm * un, lop.interceptNm * ue});
  // From the intercept point, along the line to the foot of `near`.
  const OffsetNm n = offsetBetween(s.intercept, near);
  const double along = -n.northNm * ue + n.eastNm * un;
  s.foot = movedBy(s.intercept, {-along * ue, along * un});
  s.from = movedBy(s.foot, {halfLengthNm * ue, -halfLengthNm * un});
  s.to = movedBy(s.foot, {-halfLengthNm * ue, halfLengthNm * un});
  return s;
}

}  // namespace tabrelix::fix
