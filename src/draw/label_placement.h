#pragma once

// Labels set where they cross nothing: each label has a few candidate
// places in order of preference, and takes the first whose box meets no
// line, no symbol and no label set before it. The lines and boxes are kept
// in a grid of cells over the page, so that a candidate is held only
// against what stands near it (a sheet of thousands of lines stays quick).
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "draw/drawing.h"
#include "draw/render.h"
#include "draw/shape_geometry.h"

namespace tabrelix::draw {

class LabelPlacer {
 public:
  // Over `page` (what lies outside it is held in its edge cells), cells of
  // `cellPt` a side (> 0). The metrics must outlive the placer.
  LabelPlacer(const TextMetrics& metrics, const Rect& page, double cellPt = 12);

  // Labels keep clear of the shape's strokes and of the area it hides,
  // those parts of them inside `clip` when the shape is drawn clipped.
  void avoid(const Shape& shape, const std::optional<Rect>& clip = std::nullopt);
  // ... and of this box.
  void avoid(const Quad& box);

  // The first candidate whose box, grown by `marginPt`, lies inside `within`
  // and meets nothing avoided; its box is avoided from then on. None when
  // every candidate is blocked.
  std::optional<std::size_t> place(std::span<const Text> candidates, const Rect& within,
                                   double marginPt = 1.5);

  // The box of `candidate` when, grown by `marginPt`, it lies inside
  // `within` and meets nothing avoided; none otherwise. Nothing is avoided
  // by asking: `avoid` the box once it is taken.
  std::optional<Quad> fits(const Text& candidate, const Rect& within, double marginPt = 1.5);

  // Whether a fine stroke along `segment` stays clear of every box and
  // filled symbol avoided, lines aside: a leader from a mark to its label
  // may cross a line of the plot, never another label or a symbol.
  bool clearOfBoxesAndSymbols(const Segment& segment);

  // Labels keep clear of this stroke too (a leader once drawn).
  void avoid(const Segment& segment);

  const TextMetrics& metrics() const { return metrics_; }

 private:
  enum class Kind { segment, area, box };
  struct Item {
    Kind kind;
    std::size_t index;  // into segments_, areas_ or boxes_
  };

  void addToCell(int column, int row, const Item& item);
  void addOver(const Rect& bounds, const Item& item);
  void addAlong(const Segment& segment, const Item& item);
  bool blocked(const Quad& box, bool linesToo = true);
  int columnOf(double xPt) const;
  int rowOf(double yPt) const;

  const TextMetrics& metrics_;
  Rect page_;
  double cellPt_;
  int columns_, rows_;
  std::vector<std::vector<Item>> cells_;  // row by row
  std::vector<Segment> segments_;
  std::vector<std::vector<Point>> areas_;
  std::vector<Quad> boxes_;
  std::vector<unsigned> seen_[3];  // the query each item was last tested in, by kind
  unsigned query_ = 0;
};

}  // namespace tabrelix::draw
