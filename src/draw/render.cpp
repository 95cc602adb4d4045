// A Drawing rendered through a Cairo PDF, SVG or image surface whose bytes
// stream to the caller's sink.
#include "draw/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>

#include "draw/mono_font.h"
#include "draw/paint.h"

namespace tabrelix::draw {

namespace {

constexpr double kMaxPixelsPerSide = 32767;  // the image surface's limit

// The sink as Cairo's write callback sees it, remembering a refusal or an
// exception thrown by the sink until Cairo has returned.
struct SinkState {
  const ByteSink* sink;
  bool refused = false;
  std::exception_ptr thrown{};
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* state = static_cast<SinkState*>(closure);
  if (state->refused) return CAIRO_STATUS_WRITE_ERROR;
  try {
    if ((*state->sink)(std::string_view(reinterpret_cast<const char*>(data), length))) {
      return CAIRO_STATUS_SUCCESS;
    }
  } catch (...) {
    state->thrown = std::current_exception();
  }
  state->refused = true;
  return CAIRO_STATUS_WRITE_ERROR;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Throws for the sink's refusal (or its exception), then for any other
// error of the surface.
void checkSurface(cairo_surface_t* surface, const SinkState& state) {
  if (state.thrown) std::rethrow_exception(state.thrown);
  if (state.refused) throw DrawError("the output could not be written");
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw DrawError(cairo_status_to_string(status));
}

// Throws unless the drawing has pages of a finite, positive size.
void checkDrawing(const Drawing& d) {
  if (!(std::isfinite(d.widthPt) && std::isfinite(d.heightPt) && d.widthPt > 0 && d.heightPt > 0)) {
    throw DrawError("the page size must be positive and finite");
  }
  if (d.pages.empty()) throw DrawError("the drawing has no pages");
}

// Paints the pages in turn on the surface, one surface page each.
// On an error nothing more reaches the sink, not even the end of the
// document that Cairo writes as the surface is destroyed.
void paintPages(cairo_surface_t* surface, SinkState& state, const Drawing& d, std::size_t first,
                std::size_t count, const RenderOptions& options, double scale) {
  try {
    const MonoFont font;
    ContextPtr cr(cairo_create(surface), &cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    for (std::size_t i = 0; i < count; ++i) {
      paintPage(cr.get(), d.pages[first + i], font, d.widthPt, d.heightPt, first + i + 1);
      cairo_show_page(cr.get());
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) break;  // the surface says why
      if (options.onPage) options.onPage(i + 1, count);
    }
  } catch (...) {
    state.refused = true;
    throw;
  }
}

void renderPdf(const Drawing& d, SinkState& state, const RenderOptions& options) {
  SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(&writeToSink, &state, d.widthPt, d.heightPt),
      &cairo_surface_destroy);
  if (!d.title.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, d.title.c_str());
  }
  paintPages(surface.get(), state, d, 0, d.pages.size(), options, 1);
  cairo_surface_finish(surface.get());
  checkSurface(surface.get(), state);
}

void renderSvg(const Drawing& d, SinkState& state, const RenderOptions& options) {
  SurfacePtr surface(
      cairo_svg_surface_create_for_stream(&writeToSink, &state, d.widthPt, d.heightPt),
      &cairo_surface_destroy);
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
  paintPages(surface.get(), state, d, options.pageIndex, 1, options, 1);
  cairo_surface_finish(surface.get());
  checkSurface(surface.get(), state);
}

// Paints the whole surface white.
void whiten(cairo_surface_t* surface) {
  ContextPtr cr(cairo_create(surface), &cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
}

void renderPng(const Drawing& d, SinkState& state, const RenderOptions& options) {
  const double scale = options.pngDotsPerInch / pointsPerInch;
  const double width = std::ceil(d.widthPt * scale);
  const double height = std::ceil(d.heightPt * scale);
  if (!(std::isfinite(scale) && scale > 0 && width <= kMaxPixelsPerSide &&
        height <= kMaxPixelsPerSide)) {
    throw DrawError("the PNG resolution must be positive and give at most 32767 pixels a side");
  }
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                                static_cast<int>(height)),
                     &cairo_surface_destroy);
  whiten(surface.get());  // also the part of a pixel the page does not reach at the edges
  paintPages(surface.get(), state, d, options.pageIndex, 1, options, scale);
  checkSurface(surface.get(), state);
  cairo_surface_write_to_png_stream(surface.get(), &writeToSink, &state);
  if (state.thrown) std::rethrow_exception(state.thrown);
  if (state.refused) throw DrawError("the output could not be written");
}

}  // namespace

std::optional<Format> formatForFileName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(fileName.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "pdf") return Format::pdf;
  if (ext == "svg") return Format::svg;
  if (ext == "png") return Format::png;
  return std::nullopt;
}

void render(const Drawing& drawing, Format format, const ByteSink& sink,
            const RenderOptions& options) {
  checkDrawing(drawing);
  if (format != Format::pdf && options.pageIndex >= drawing.pages.size()) {
    throw DrawError("there is no page " + std::to_string(options.pageIndex + 1));
  }
  SinkState state{&sink};
  switch (format) {
    case Format::pdf:
      return renderPdf(drawing, state, options);
    case Format::svg:
      return renderSvg(drawing, state, options);
    case Format::png:
      return renderPng(drawing, state, options);
  }
}

std::string renderToBytes(const Drawing& drawing, Format format, const RenderOptions& options) {
  std::string bytes;
  render(
      drawing, format,
      [&](std::string_view piece) {
        bytes.append(piece);
        return true;
      },
      options);
  return bytes;
}

double textWidthPt(std::string_view utf8, double sizePt, Weight weight) {
  if (!(std::isfinite(sizePt) && sizePt > 0)) throw DrawError("a text size must be positive");
  const MonoFont font;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), &cairo_surface_destroy);
  ContextPtr cr(cairo_create(surface.get()), &cairo_destroy);
  useMonoFont(cr.get(), font, weight, sizePt);
  const std::string text(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(cr.get(), text.c_str(), &extents);
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw DrawError(std::string("cannot measure the text: ") +
                    cairo_status_to_string(cairo_status(cr.get())));
  }
  return extents.x_advance;
}

}  // namespace tabrelix::draw
