#pragma once

// A drawing described once as plain values: pages of lines, polylines,
// ellipses, rectangles and text in page units, ready to be rendered to PDF,
// SVG or PNG by render.h. Nothing here touches the drawing library.
//
// Page units are PostScript points (1/72 inch), measured from the top-left
// corner of the page, x to the right and y downward. Angles are degrees,
// positive clockwise on the page (the direction of a compass bearing).
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tabrelix::draw {

inline constexpr double pointsPerInch = 72.0;
inline constexpr double pointsPerMm = 72.0 / 25.4;

// A point on the page, in points from the top-left corner.
struct Point {
  double xPt = 0;
  double yPt = 0;
};

// An axis-aligned area of the page.
struct Rect {
  double leftPt = 0;
  double topPt = 0;
  double widthPt = 0;   // >= 0
  double heightPt = 0;  // >= 0
};

// A colour, each component 0 (none) to 1 (full); alpha 1 is opaque.
struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
};

inline constexpr Colour black{0, 0, 0, 1};
inline constexpr Colour white{1, 1, 1, 1};

// How an outline is stroked. A width of 0 draws no outline.
struct Pen {
  double widthPt = 0.5;
  Colour colour = black;
  std::vector<double> dashPt{};  // on, off, on, ... lengths; empty is a solid line
};

// A straight segment.
struct Line {
  Point from{};
  Point to{};
  Pen pen{};
};

// Segments through the points in turn; closed joins the last to the first.
// A fill (closed or not) paints the enclosed area under the outline.
struct Polyline {
  std::vector<Point> points{};
  bool closed = false;
  Pen pen{};
  std::optional<Colour> fill{};
};

// An ellipse (a circle when the radii are equal), its x radius turned by
// rotationDeg clockwise from the page's x axis.
struct Ellipse {
  Point centre{};
  double radiusXPt = 0;  // >= 0
  double radiusYPt = 0;  // >= 0
  double rotationDeg = 0;
  Pen pen{};
  std::optional<Colour> fill{};
};

// A rectangle, outlined and optionally filled.
struct Box {
  Rect area{};
  Pen pen{};
  std::optional<Colour> fill{};
};

// Where the anchor point of a text stands on its baseline.
enum class Anchor { left, centre, right };

enum class Weight { regular, bold };

// One line of UTF-8 text in the embedded monospaced font, its baseline
// through the anchor point, turned by rotationDeg clockwise about it.
struct Text {
  Point at{};
  std::string utf8{};
  double sizePt = 10;  // > 0: the em size
  Anchor anchor = Anchor::left;
  Weight weight = Weight::regular;
  double rotationDeg = 0;
  Colour colour = black;
};

// Every shape after this one on the page is drawn only inside area, until
// the next Clip; a Clip without an area draws on the whole page again.
struct Clip {
  std::optional<Rect> area{};
};

using Shape = std::variant<Line, Polyline, Ellipse, Box, Text, Clip>;

// A clickable area of a page that takes the reader to another page of the
// same document (a contents line to its part, say). Only a PDF has links;
// SVG and PNG leave them out.
struct Link {
  Rect area{};                 // where a click is taken, in page units
  std::size_t targetPage = 0;  // the page it opens, from 0; < the drawing's page count
};

// One page: its shapes, painted in order on a white ground, and its links.
struct Page {
  std::vector<Shape> shapes{};
  std::vector<Link> links{};

  // Adds a shape at the end (painted over the ones before it).
  template <typename S>
  Page& add(S shape) {
    shapes.emplace_back(std::move(shape));
    return *this;
  }
};

// A bookmark of the PDF's outline, the reader's table of contents beside
// the pages. The outline is a list in reading order; an entry's parent is
// the nearest entry before it one level up.
struct OutlineEntry {
  std::string title{};   // UTF-8, not empty
  std::size_t page = 0;  // the page it opens, from 0; < the drawing's page count
  int level = 0;         // 0 at the top; at most one deeper than the entry before
};

// What a PDF says of itself besides its title (pdfinfo's Author, Subject,
// Keywords, Creator and CreationDate); each UTF-8, an empty one left out
// (an empty creation date is the time of drawing).
struct DocumentInfo {
  std::string author{};
  std::string subject{};
  std::string keywords{};  // comma separated
  std::string creator{};   // the program that made the document
  std::string created{};   // ISO 8601 in UTC, "2026-06-22T05:26:40Z"
};

// The whole document: every page has the same size. The outline and the
// document information are written into a PDF only.
struct Drawing {
  double widthPt = 0;   // > 0
  double heightPt = 0;  // > 0
  std::string title{};  // PDF document title; may be empty
  std::vector<Page> pages{};
  DocumentInfo info{};
  std::vector<OutlineEntry> outline{};
};

// Paper sizes in points, portrait.
struct PaperSize {
  double widthPt;
  double heightPt;
};
inline constexpr PaperSize a4Paper{210 * pointsPerMm, 297 * pointsPerMm};
inline constexpr PaperSize letterPaper{8.5 * pointsPerInch, 11 * pointsPerInch};

}  // namespace tabrelix::draw
