/*
 * Builds a position's two-field group in the pointer overload alone, so a missing point still
 * gives both keys.
 */
#include "cli/position_record.h"

namespace tabrelix::cli {

OutputRecord positionRecord(const tabrelix::ship::GeoPoint* p) {
  OutputRecord r;
  if (p)
    r.add("latDeg", p->latDeg).add("lonDeg", p->lonDeg);
  else
    r.none("latDeg").none("lonDeg");
  return r;
}

OutputRecord positionRecord(const tabrelix::ship::GeoPoint& p) {
  return positionRecord(&p);
}

}  // namespace tabrelix::cli
