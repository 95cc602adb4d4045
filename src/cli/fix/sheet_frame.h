#pragma once

#include "draw/drawing.h"
#include "ship/local_frame.h"

// The plotting sheet's page and its frame on the sphere: where the plotting
// area stands on an A4 landscape page, and how a place on the Earth comes
// to a point of it and back.
namespace tabrelix::cli::fix {

// A4 across, exactly, so that its PDF is A4 (Letter is the sheet scaled to fit).
inline constexpr double sheetPageWidthPt = 297 * 72 / 25.4, sheetPageHeightPt = 210 * 72 / 25.4;
inline constexpr double sheetLeftPt = 40, sheetTopPt = 50, sheetSizePt = 500;
inline constexpr draw::Rect sheetArea{sheetLeftPt, sheetTopPt, sheetSizePt, sheetSizePt};
inline constexpr draw::Point sheetCentre{sheetLeftPt + sheetSizePt / 2,
                                         sheetTopPt + sheetSizePt / 2};
// The grid's colour: faint, a ground that labels may stand on, as on a
// printed sheet.
inline constexpr draw::Colour sheetGridColour{0.75, 0.75, 0.75, 1};
inline bool isGridColour(const draw::Colour& c) {
  return c.red == sheetGridColour.red && c.green == sheetGridColour.green &&
         c.blue == sheetGridColour.blue;
}

// NM north and east of `centre`, on the sphere (so that near a pole too the
// lines meet at the fix as they do on the Earth), to page points.
struct SheetFrame {
  tabrelix::ship::GeoPoint centre;
  double pointsPerNm = 1;
  tabrelix::ship::LocalFrame local{centre};

  draw::Point toPage(const tabrelix::ship::GeoPoint& p) const {
    const auto o = local.offsetOf(p);
    return {sheetCentre.xPt + o.eastNm * pointsPerNm, sheetCentre.yPt - o.northNm * pointsPerNm};
  }
  tabrelix::ship::GeoPoint fromPage(const draw::Point& p) const {
    return local.pointAt(
        {(sheetCentre.yPt - p.yPt) / pointsPerNm, (p.xPt - sheetCentre.xPt) / pointsPerNm});
  }
  // Half the sheet's side, NM.
  double halfSideNm() const { return sheetSizePt / 2 / pointsPerNm; }
};

}  // namespace tabrelix::cli::fix
