/*
 * Places labels greedily around what is already drawn. Strokes, filled areas and taken boxes each
 * go into a list of their own and are entered by index in the cells of a page grid they may touch.
 * A candidate then gets the exact geometric tests only against items in the cells under its
 * bounds. Whatever labels must keep clear of has to be avoided before they are placed, since an
 * earlier choice is not revisited.
 */
#include "draw/label_placement.h"

#include <algorithm>
#include <cmath>

namespace tabrelix::draw {

// At least one column and one row, so that the clamps in columnOf and rowOf keep a valid range
// even for a page without width. A width of 595.28 pt in 12 pt cells gives ceil(49.6) = 50
// columns.
LabelPlacer::LabelPlacer(const TextMetrics& metrics, const Rect& page, double cellPt)
    : metrics_(metrics),
      page_(page),
      cellPt_(cellPt),
      columns_(std::max(1, static_cast<int>(std::ceil(page.widthPt / cellPt)))),
      rows_(std::max(1, static_cast<int>(std::ceil(page.heightPt / cellPt)))),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

// Clamped before the cast, so that a far-off x neither overflows the int nor leaves the grid: with
// 50 columns of 12 pt from 0, x = 700 gives 58 and lands in column 49. Items and candidates beyond
// the page thus meet in the same edge cells.
int LabelPlacer::columnOf(double xPt) const {
  const double c = std::floor((xPt - page_.leftPt) / cellPt_);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(columns_ - 1)));
}

int LabelPlacer::rowOf(double yPt) const {
  const double r = std::floor((yPt - page_.topPt) / cellPt_);
  return static_cast<int>(std::clamp(r, 0.0, static_cast<double>(rows_ - 1)));
}

void LabelPlacer::addToCell(int column, int row, const Item& item) {
  auto& cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
  if (cell.empty() || cell.back().kind != item.kind || cell.back().index != item.index)
    cell.push_back(item);
}

void LabelPlacer::addOver(const Rect& b, const Item& item) {
  for (int r = rowOf(b.topPt); r <= rowOf(b.topPt + b.heightPt); ++r)
    for (int c = columnOf(b.leftPt); c <= columnOf(b.leftPt + b.widthPt); ++c)
      addToCell(c, r, item);
}

// Every cell the segment passes through: row by row, the stretch of the
// segment inside the row's band.
void LabelPlacer::addAlong(const Segment& s, const Item& item) {
  const double y0 = std::min(s.from.yPt, s.to.yPt), y1 = std::max(s.from.yPt, s.to.yPt);
  const double dy = s.to.yPt - s.from.yPt;
  const auto xAt = [&](double y) {
    return s.from.xPt + (y - s.from.yPt) / dy * (s.to.xPt - s.from.xPt);
  };
  const int first = rowOf(y0), last = rowOf(y1);
  for (int r = first; r <= last; ++r) {
    // The end rows use the segment's own ends, which keeps a stretch beyond the page in the edge
    // row. From (0, 6) to (48, 18) with 12 pt cells, row 0 spans x 0 to 24 (columns 0 to 2) and
    // row 1 spans 24 to 48 (columns 2 to 4).
    const double top = r == first ? y0 : page_.topPt + r * cellPt_;
    const double bottom = r == last ? y1 : page_.topPt + (r + 1) * cellPt_;
    // A level segment lies in one row and would divide by zero in xAt, so its ends are taken
    // directly.
    const double xa = dy == 0 ? s.from.xPt : xAt(top), xb = dy == 0 ? s.to.xPt : xAt(bottom);
    for (int c = columnOf(std::min(xa, xb)); c <= columnOf(std::max(xa, xb)); ++c)
      addToCell(c, r, item);
  }
}

void LabelPlacer::avoid(const Shape& shape, const std::optional<Rect>& clip) {
  for (const Segment& stroke : strokesOf(shape)) {
    const std::optional<Segment> s = clip ? clippedTo(stroke, *clip) : stroke;
    if (!s) continue;
    segments_.push_back(*s);
    addAlong(*s, {Kind::segment, segments_.size() - 1});
  }
  std::vector<Point> area = filledAreaOf(shape);
  if (clip) area = clippedTo(area, *clip);
  if (area.size() < 3) return;
  double left = area[0].xPt, right = left, top = area[0].yPt, bottom = top;
  for (const Point& p : area) {
    left = std::min(left, p.xPt);
    right = std::max(right, p.xPt);
    top = std::min(top, p.yPt);
    bottom = std::max(bottom, p.yPt);
  }
  areas_.push_back(std::move(area));
  // The bounding box may enter cells the area itself misses; quadMeetsArea settles those in
  // blocked.
  addOver({left, top, right - left, bottom - top}, {Kind::area, areas_.size() - 1});
}

void LabelPlacer::avoid(const Segment& segment) {
  segments_.push_back(segment);
  addAlong(segment, {Kind::segment, segments_.size() - 1});
}

void LabelPlacer::avoid(const Quad& box) {
  boxes_.push_back(box);
  addOver(boundsOf(box), {Kind::box, boxes_.size() - 1});
}

bool LabelPlacer::blocked(const Quad& box, bool linesToo) {
  // A fresh number per query marks items as tested without clearing seen_, so an item lying in
  // several cells is tested once. Entries added by the resize are 0 and the first query is 1, so
  // new items count as untested.
  ++query_;
  for (auto& seen : seen_) seen.resize(std::max({segments_.size(), areas_.size(), boxes_.size()}));
  const Rect b = boundsOf(box);
  for (int r = rowOf(b.topPt); r <= rowOf(b.topPt + b.heightPt); ++r) {
    for (int c = columnOf(b.leftPt); c <= columnOf(b.leftPt + b.widthPt); ++c) {
      for (const Item& item :
           cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(c)]) {
        if (!linesToo && item.kind == Kind::segment) continue;
        unsigned& seen = seen_[static_cast<int>(item.kind)][item.index];
        if (seen == query_) continue;
        seen = query_;
        const bool meets = item.kind == Kind::segment ? quadMeetsSegment(box, segments_[item.index])
                           : item.kind == Kind::area  ? quadMeetsArea(box, areas_[item.index])
                                                      : quadsOverlap(box, boxes_[item.index]);
        if (meets) return true;
      }
    }
  }
  return false;
}

std::optional<Quad> LabelPlacer::fits(const Text& candidate, const Rect& within, double marginPt) {
  const Quad box = metrics_.boxOf(candidate);
  const Quad clear = grown(box, marginPt);
  if (!quadInside(clear, within) || blocked(clear)) return std::nullopt;
  // The box goes back without its margin, so two labels placed with 1.5 pt stand at least 1.5 pt
  // apart, not 3.
  return box;
}

bool LabelPlacer::clearOfBoxesAndSymbols(const Segment& s) {
  return !blocked(quadAlong(s, 0.5), false);
}

std::optional<std::size_t> LabelPlacer::place(std::span<const Text> candidates, const Rect& within,
                                              double marginPt) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::optional<Quad> box = fits(candidates[i], within, marginPt);
    if (!box) continue;
    avoid(*box);
    return i;
  }
  return std::nullopt;
}

}  // namespace tabrelix::draw
