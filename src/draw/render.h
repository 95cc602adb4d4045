#pragma once

// Renders a Drawing (drawing.h) to PDF, SVG or PNG bytes. Text is set in
// DejaVu Sans Mono (Debian's fonts-dejavu-core), loaded from its file and
// embedded in the PDF as a subset, so the document prints the same anywhere.
// The renderer is the drawing object (tabrelix-draw.so) beside the program,
// loaded the first time one of these is called (draw/renderer_loader.h);
// when it cannot be loaded, they throw DrawError saying which file and why.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "draw/drawing.h"
#include "draw/shape_geometry.h"

namespace tabrelix::draw {

namespace abi {
struct EntryPoints;
}

enum class Format { pdf, svg, png };

// The format named by a file name's extension (.pdf, .svg, .png, any case),
// or none for any other name.
std::optional<Format> formatForFileName(std::string_view fileName);

struct RenderOptions {
  std::size_t pageIndex = 0;   // SVG and PNG hold one page: this one (from 0)
  double pngDotsPerInch = 96;  // PNG resolution; > 0, and at most 32767 pixels a side
  // Called after each page is rendered with the pages done so far and the
  // number of pages to do; may be empty.
  std::function<void(std::size_t pagesDone, std::size_t pageCount)> onPage{};
};

// Receives the rendered bytes in order, in pieces; returns false when they
// could not be written, which ends the rendering with a DrawError.
using ByteSink = std::function<bool(std::string_view bytes)>;

// Why a drawing could not be rendered: the font is missing, the drawing is
// malformed (no pages, a non-finite number, text that is not UTF-8, a page
// index or resolution out of range), or the sink refused the bytes.
class DrawError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Renders the drawing in the format to the sink: every page for PDF, the
// page options.pageIndex for SVG and PNG. Throws DrawError.
void render(const Drawing& drawing, Format format, const ByteSink& sink,
            const RenderOptions& options = {});

// The same, collected into one string of bytes.
std::string renderToBytes(const Drawing& drawing, Format format, const RenderOptions& options = {});

// The advance width in points of a line of UTF-8 text in the embedded font
// at sizePt (> 0): what a Text of it occupies along its baseline. Every
// character of the monospaced font has the same advance. Throws DrawError.
double textWidthPt(std::string_view utf8, double sizePt, Weight weight = Weight::regular);

// The boxes texts occupy on the page, measured in the embedded font (the
// font loaded once for any number of texts). Throws DrawError when the font
// is missing.
class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // The box of a text's glyphs as painted, from the left of its advance to
  // its right and from the top of its highest glyph to the foot of its
  // lowest (the baseline when nothing descends), turned as the text is.
  // An empty text is a box of no size at its anchor. Throws DrawError for
  // a size that is not positive or text that is not UTF-8.
  Quad boxOf(const Text& text) const;
  // How far the text advances along its baseline, points.
  double advanceOf(const Text& text) const;

 private:
  const abi::EntryPoints* renderer_;
  void* metrics_;  // the drawing object's own, freed by it
};

}  // namespace tabrelix::draw
