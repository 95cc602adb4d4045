#pragma once

#include <vector>

#include "draw/drawing.h"
#include "draw/label_placement.h"

// Where the plotting sheet's labels may stand, in order of preference: round
// a point (a fix, a DR, an AP) or beside a line and along it (a line of
// position, an azimuth, the track), never on it. The placer takes the first
// that crosses nothing.
namespace tabrelix::cli::fix {

// A label and the places it may take, kept inside `within`.
struct LabelRequest {
  std::vector<draw::Text> candidates;
  draw::Rect within;
};

// `label` round the point `p`, at least `clearPt` from it: east first, then
// the corners, west, north and south, nearer before farther.
std::vector<draw::Text> candidatesAround(const draw::Point& p, const draw::Text& label,
                                         double clearPt);

// `label` turned along the line through `from` and `to` (reading left to
// right) and set beside it on either side, at distances from the line's
// point nearest `near` that grow from `startPt`, the label's middle on the
// segment.
std::vector<draw::Text> candidatesAlong(const draw::Point& from, const draw::Point& to,
                                        const draw::Point& near, const draw::Text& label,
                                        double startPt);

// Each request placed in turn and added to the page where it found room;
// returns how many found none.
std::size_t placeLabels(draw::Page& page, draw::LabelPlacer& placer,
                        const std::vector<LabelRequest>& requests);

}  // namespace tabrelix::cli::fix
