#pragma once

#include <optional>
#include <vector>

#include "draw/drawing.h"
#include "draw/label_placement.h"
#include "draw/shape_geometry.h"

// Where the plotting sheet's labels may stand, in order of preference: round
// a point (a fix, a DR, an AP) or beside a line and along it (a line of
// position, an azimuth, the track), never on it. The placer takes the first
// that crosses nothing; a label of a mark that finds room only farther off
// is tied back to its mark by a leader line.
namespace tabrelix::cli::fix {

// A label and the places it may take, kept inside `within`.
struct LabelRequest {
  std::vector<draw::Text> candidates;
  draw::Rect within;
  // The mark the label names (an AP's cross, the fix): a place whose box
  // lies farther than `nearPt` from it gets a leader line back to it,
  // starting `markClearPt` from its centre (off the symbol). A leader may
  // cross a line of the plot, never a label, a symbol or another leader.
  std::optional<draw::Point> mark{};
  double nearPt = 0;
  double markClearPt = 0;
  // A label the sheet cannot do without (a mark's or a line's name) is
  // counted when it finds no room; the others (the figures beside an
  // azimuth, which the table beside the sheet gives too) are left off quietly.
  bool required = true;
};

// The point of the box's outline nearest `p` (p itself when inside).
draw::Point nearestPointOf(const draw::Quad& box, const draw::Point& p);

// `label` round the point `p`, at least `clearPt` from it and no farther
// than `farthestPt` (the nearest ring is always offered): east first, then
// the corners, west, north and south, nearer before farther.
std::vector<draw::Text> candidatesAround(const draw::Point& p, const draw::Text& label,
                                         double clearPt, double farthestPt = 1e9);

// `label` turned along the line through `from` and `to` (reading left to
// right) and set beside it on either side, at distances from the line's
// point nearest `near` that grow from `startPt`, the label's middle on the
// segment.
std::vector<draw::Text> candidatesAlong(const draw::Point& from, const draw::Point& to,
                                        const draw::Point& near, const draw::Text& label,
                                        double startPt);

// Each request placed in turn and added to the page, with its leader, where
// it found room; returns how many of the required ones found none.
std::size_t placeLabels(draw::Page& page, draw::LabelPlacer& placer,
                        const std::vector<LabelRequest>& requests);

}  // namespace tabrelix::cli::fix
