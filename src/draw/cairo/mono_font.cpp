// Finds DejaVu Sans Mono's file through fontconfig and opens it as a Cairo
// font face, so the same outlines are drawn and embedded on every machine
// that has the font, and a missing font is an error rather than a silent
// substitute.
#include "draw/cairo/mono_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "draw/render.h"

namespace tabrelix::draw {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";
constexpr const char* kPackage = "fonts-dejavu-core";

// The installed file of the family in the style ("Book" or "Bold"); when
// several copies are installed, the first path in byte order, so the choice
// does not depend on the order fontconfig lists them in.
std::string findFontFile(const char* style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::string best;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string path = reinterpret_cast<const char*>(file);
    if (best.empty() || path < best) best = path;
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (best.empty()) {
    throw DrawError(std::string("the font ") + kFamily + " " + style +
                    " is not installed (Debian package " + kPackage + ")");
  }
  return best;
}

// A Cairo face that reads exactly the given font file.
cairo_font_face_t* openFace(const std::string& file) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    const std::string why = cairo_status_to_string(cairo_font_face_status(face));
    cairo_font_face_destroy(face);
    throw DrawError("cannot open the font " + file + ": " + why);
  }
  return face;
}

}  // namespace

void useMonoFont(cairo_t* cr, const MonoFont& font, Weight weight, double sizePt) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, font.face(weight));
  cairo_set_font_size(cr, sizePt);
}

MonoFont::MonoFont() {
  regular_ = openFace(findFontFile("Book"));
  try {
    bold_ = openFace(findFontFile("Bold"));
  } catch (...) {
    cairo_font_face_destroy(regular_);
    throw;
  }
}

MonoFont::~MonoFont() {
  cairo_font_face_destroy(bold_);
  cairo_font_face_destroy(regular_);
}

}  // namespace tabrelix::draw
