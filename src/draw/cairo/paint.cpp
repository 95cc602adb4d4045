// One page of shapes painted with Cairo: pens, paths, ellipses, anchored
// and turned text, clips.
#include "draw/cairo/paint.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "core/angles.h"
#include "core/utf8.h"
#include "draw/render.h"

namespace tabrelix::draw {

namespace {

// Throws unless every number is finite.
void requireFinite(std::initializer_list<double> values, const char* what) {
  for (double v : values) {
    if (!std::isfinite(v)) throw DrawError(std::string(what) + " has a non-finite number");
  }
}

// Throws unless the size is finite and not negative.
void requireSize(double v, const char* what) {
  // NaN compares false with 0, so the finite test has to stand beside the sign test. Zero passes.
  if (!std::isfinite(v) || v < 0) {
    throw DrawError(std::string(what) + " has a size that is negative or not finite");
  }
}

void setColour(cairo_t* cr, const Colour& c) {
  requireFinite({c.red, c.green, c.blue, c.alpha}, "a colour");
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

// Fills the current path (kept) when there is a fill, then strokes it with
// the pen unless the pen has no width; the path is then cleared.
void fillAndStroke(cairo_t* cr, const std::optional<Colour>& fill, const Pen& pen) {
  if (fill) {
    setColour(cr, *fill);
    // The path is kept so that the stroke can follow the same outline, on top of the fill.
    cairo_fill_preserve(cr);
  }
  // Checked before the comparison, since a NaN width would otherwise just skip the stroke without
  // an error. A negative finite width counts as no pen.
  requireFinite({pen.widthPt}, "a pen");
  if (pen.widthPt > 0) {
    for (double d : pen.dashPt) requireSize(d, "a dash");
    cairo_set_line_width(cr, pen.widthPt);
    // An empty dash list turns dashing off, which also clears the pattern of the shape before.
    // Dashes that are all zero pass the check above but put Cairo in an error state, which
    // paintPage reports.
    cairo_set_dash(cr, pen.dashPt.data(), static_cast<int>(pen.dashPt.size()), 0);
    setColour(cr, pen.colour);
    cairo_stroke_preserve(cr);
  }
  // Both calls above keep the path, and a polyline painted next would be joined to whatever was
  // left of it.
  cairo_new_path(cr);
}

void paint(cairo_t* cr, const Line& s, const MonoFont&) {
  requireFinite({s.from.xPt, s.from.yPt, s.to.xPt, s.to.yPt}, "a line");
  cairo_move_to(cr, s.from.xPt, s.from.yPt);
  cairo_line_to(cr, s.to.xPt, s.to.yPt);
  fillAndStroke(cr, std::nullopt, s.pen);
}

void paint(cairo_t* cr, const Polyline& s, const MonoFont&) {
  for (const Point& p : s.points) {
    requireFinite({p.xPt, p.yPt}, "a polyline");
    // With no current point Cairo treats this as a move, so the first point starts the line. That
    // relies on the shape before having left an empty path.
    cairo_line_to(cr, p.xPt, p.yPt);
  }
  if (s.closed && !s.points.empty()) cairo_close_path(cr);
  fillAndStroke(cr, s.fill, s.pen);
}

void paint(cairo_t* cr, const Ellipse& s, const MonoFont&) {
  requireFinite({s.centre.xPt, s.centre.yPt, s.rotationDeg}, "an ellipse");
  requireSize(s.radiusXPt, "an ellipse");
  requireSize(s.radiusYPt, "an ellipse");
  if (s.radiusXPt == 0 || s.radiusYPt == 0) return;  // nothing to see, and no inverse scale
  cairo_save(cr);
  cairo_translate(cr, s.centre.xPt, s.centre.yPt);
  cairo_rotate(cr, toRadians(s.rotationDeg));
  cairo_scale(cr, s.radiusXPt, s.radiusYPt);
  cairo_new_path(cr);
  // A unit circle under the scale: with radii 30 and 10, the point (1, 0) lands 30 pt from the
  // centre and (0, 1) lands 10 pt from it, before the turn.
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_close_path(cr);
  cairo_restore(cr);  // the path stays; the pen is not stretched by the scale
  fillAndStroke(cr, s.fill, s.pen);
}

void paint(cairo_t* cr, const Box& s, const MonoFont&) {
  requireFinite({s.area.leftPt, s.area.topPt}, "a box");
  requireSize(s.area.widthPt, "a box");
  requireSize(s.area.heightPt, "a box");
  cairo_rectangle(cr, s.area.leftPt, s.area.topPt, s.area.widthPt, s.area.heightPt);
  fillAndStroke(cr, s.fill, s.pen);
}

void paint(cairo_t* cr, const Text& s, const MonoFont& font) {
  requireFinite({s.at.xPt, s.at.yPt, s.rotationDeg, s.sizePt}, "a text");
  if (!(s.sizePt > 0)) throw DrawError("a text has a size that is not positive");
  if (!isUtf8(s.utf8)) throw DrawError("a text is not valid UTF-8");
  // Tested after the checks, so an empty text with a bad size or position is still refused.
  if (s.utf8.empty()) return;
  cairo_save(cr);
  // The font goes on before measuring, because the extents depend on the context's face, size and
  // metric hinting.
  useMonoFont(cr, font, s.weight, s.sizePt);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, s.utf8.c_str(), &extents);
  // For an advance of 40 pt the text starts 0, 20 or 40 pt before its anchor point.
  const double shift = s.anchor == Anchor::left     ? 0
                       : s.anchor == Anchor::centre ? extents.x_advance / 2
                                                    : extents.x_advance;
  // Moving the origin to the anchor before turning makes the text turn about that point; the shift
  // then runs along the turned baseline.
  cairo_translate(cr, s.at.xPt, s.at.yPt);
  cairo_rotate(cr, toRadians(s.rotationDeg));
  cairo_move_to(cr, -shift, 0);
  setColour(cr, s.colour);
  cairo_show_text(cr, s.utf8.c_str());
  // Showing text leaves a current point at its end, and restoring the context does not remove it.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void paint(cairo_t* cr, const Clip& s, const MonoFont&) {
  // Cairo intersects each new clip with the one in force, so the old one is lifted first and a
  // Clip replaces rather than narrows it. Without an area the shapes after it are unclipped.
  cairo_reset_clip(cr);
  if (!s.area) return;
  requireFinite({s.area->leftPt, s.area->topPt}, "a clip");
  requireSize(s.area->widthPt, "a clip");
  requireSize(s.area->heightPt, "a clip");
  cairo_rectangle(cr, s.area->leftPt, s.area->topPt, s.area->widthPt, s.area->heightPt);
  cairo_clip(cr);
}

}  // namespace

bool isUtf8(std::string_view s) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  // Steps by whole characters and stops at the first sequence that does not decode; an empty
  // string passes.
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Decoded c = decodeUtf8({bytes + i, s.size() - i});
    if (c.status != Utf8Status::character) return false;
    i += c.length;
  }
  return true;
}

void paintPage(cairo_t* cr, const Page& page, const MonoFont& font, double widthPt, double heightPt,
               std::size_t pageNumber) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, widthPt, heightPt);
  cairo_fill(cr);
  // The cap and join hold for the whole page, as no shape sets its own.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  try {
    for (const Shape& shape : page.shapes) {
      // The shape's type picks the paint overload, so a new kind of Shape needs one before this
      // compiles.
      std::visit([&](const auto& s) { paint(cr, s, font); }, shape);
      // A Cairo error sticks to the context and turns later drawing into nothing, so it is looked
      // for after each shape.
      if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw DrawError(cairo_status_to_string(cairo_status(cr)));
      }
    }
  } catch (const DrawError& e) {
    cairo_restore(cr);
    throw DrawError("page " + std::to_string(pageNumber) + ": " + e.what());
  }
  cairo_restore(cr);  // also lifts the page's clip
}

}  // namespace tabrelix::draw
