#pragma once

// The embedded monospaced font: DejaVu Sans Mono, found by fontconfig among
// the installed fonts and loaded from its file into Cairo font faces.
#include <cairo.h>

#include "draw/drawing.h"

namespace tabrelix::draw {

// Sets the font and the size of the weight on the context, with the
// advances unhinted: text is laid out alike in PDF, SVG and PNG, and as
// textWidthPt measures it, whatever the resolution.
void useMonoFont(cairo_t* cr, const class MonoFont& font, Weight weight, double sizePt);

// The regular and bold faces of the font, released on destruction.
// Throws DrawError when the font is not installed.
class MonoFont {
 public:
  MonoFont();
  ~MonoFont();
  MonoFont(const MonoFont&) = delete;
  MonoFont& operator=(const MonoFont&) = delete;

  // The face of the weight, owned by this object.
  cairo_font_face_t* face(Weight weight) const { return weight == Weight::bold ? bold_ : regular_; }

 private:
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

}  // namespace tabrelix::draw
