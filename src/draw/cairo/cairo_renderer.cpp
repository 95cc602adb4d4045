// A Drawing rendered through a Cairo PDF, SVG or image surface whose bytes
// stream to the caller's sink; a PDF also gets its links, its outline and
// its document information.
#include "draw/cairo/cairo_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/constants.h"
#include "draw/cairo/mono_font.h"
#include "draw/cairo/paint.h"
#include "draw/cairo/png_writer.h"
#include "draw/cairo/svg_writer.h"

namespace tabrelix::draw::renderer {

namespace {

constexpr double kMaxPixelsPerSide = 32767;  // the image surface's limit

// The sink as Cairo's write callback sees it, remembering a refusal or an
// exception thrown by the sink until Cairo has returned.
struct SinkState {
  const ByteSink* sink;
  bool refused = false;
  std::exception_ptr thrown{};
};

// Once the sink has refused (or thrown), nothing more reaches it; Cairo is
// told the bytes were taken all the same, and the refusal is reported when
// the document is done (checkSurface). Cairo 1.16 told of a write error
// part way through a PDF with links and an outline aborts the process on an
// assertion as it finishes the document (a full disk, a file size limit).
cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* state = static_cast<SinkState*>(closure);
  if (state->refused) return CAIRO_STATUS_SUCCESS;
  try {
    if ((*state->sink)(std::string_view(reinterpret_cast<const char*>(data), length))) {
      return CAIRO_STATUS_SUCCESS;
    }
  } catch (...) {
    state->thrown = std::current_exception();
  }
  state->refused = true;
  return CAIRO_STATUS_SUCCESS;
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
  for (std::size_t i = 0; i < d.pages.size(); ++i) {
    for (const Link& link : d.pages[i].links) {
      const Rect& a = link.area;
      if (!(std::isfinite(a.leftPt) && std::isfinite(a.topPt) && std::isfinite(a.widthPt) &&
            std::isfinite(a.heightPt) && a.widthPt >= 0 && a.heightPt >= 0)) {
        throw DrawError("page " + std::to_string(i + 1) + ": a link has a bad area");
      }
      if (link.targetPage >= d.pages.size()) {
        throw DrawError("page " + std::to_string(i + 1) + ": a link to a page that is not there");
      }
    }
  }
  int level = -1;  // the entry before the first is one above the top
  for (const OutlineEntry& entry : d.outline) {
    if (entry.title.empty() || !isUtf8(entry.title)) {
      throw DrawError("an outline entry's title is empty or not UTF-8");
    }
    if (entry.page >= d.pages.size()) throw DrawError("an outline entry names no page");
    if (entry.level < 0 || entry.level > level + 1) {
      throw DrawError("an outline entry is more than one level below the entry before it");
    }
    level = entry.level;
  }
  for (const std::string* text :
       {&d.title, &d.info.author, &d.info.subject, &d.info.keywords, &d.info.creator}) {
    if (!isUtf8(*text)) throw DrawError("the document information is not UTF-8");
  }
}

// A number as Cairo's attribute strings take it: a C locale decimal point
// whatever the program's locale.
std::string attributeNumber(double value) {
  char buffer[32];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, done.ptr);
}

// A bookmark goes to the top of a page by its number (Cairo counts from 1).
std::string pageTarget(std::size_t pageIndex) {
  return "page=" + std::to_string(pageIndex + 1);
}

// The name of the destination at the top of a page that links go to.
// (Cairo 1.16 loses a link's target when it is a later page given by its
// number; a named destination keeps it.)
std::string destinationName(std::size_t pageIndex) {
  return "page-" + std::to_string(pageIndex + 1);
}

// The pages that some link opens.
std::vector<bool> linkTargets(const Drawing& d) {
  std::vector<bool> targets(d.pages.size(), false);
  for (const Page& page : d.pages) {
    for (const Link& link : page.links) targets[link.targetPage] = true;
  }
  return targets;
}

// The page's links, as PDF link annotations over their areas.
void addLinks(cairo_t* cr, const Page& page) {
  for (const Link& link : page.links) {
    const Rect& a = link.area;
    const std::string attributes = "rect=[" + attributeNumber(a.leftPt) + " " +
                                   attributeNumber(a.topPt) + " " + attributeNumber(a.widthPt) +
                                   " " + attributeNumber(a.heightPt) + "] dest='" +
                                   destinationName(link.targetPage) + "'";
    cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
    cairo_tag_end(cr, CAIRO_TAG_LINK);
  }
}

// The destination at the top-left corner of a page that links open.
void addDestination(cairo_t* cr, std::size_t pageIndex) {
  const std::string attributes = "name='" + destinationName(pageIndex) + "' x=0 y=0";
  cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
  cairo_tag_end(cr, CAIRO_TAG_DEST);
}

// The outline, each entry under the nearest one before it a level up.
void addOutline(cairo_surface_t* surface, const std::vector<OutlineEntry>& outline) {
  std::vector<int> parents{CAIRO_PDF_OUTLINE_ROOT};  // parents[level]: the parent at that level
  for (const OutlineEntry& entry : outline) {
    parents.resize(static_cast<std::size_t>(entry.level) + 1);
    const int id =
        cairo_pdf_surface_add_outline(surface, parents.back(), entry.title.c_str(),
                                      pageTarget(entry.page).c_str(), cairo_pdf_outline_flags_t{});
    parents.push_back(id);
  }
}

// The title and the document information, those that are not empty.
void setMetadata(cairo_surface_t* surface, const Drawing& d) {
  const std::pair<cairo_pdf_metadata_t, const std::string*> items[] = {
      {CAIRO_PDF_METADATA_TITLE, &d.title},
      {CAIRO_PDF_METADATA_AUTHOR, &d.info.author},
      {CAIRO_PDF_METADATA_SUBJECT, &d.info.subject},
      {CAIRO_PDF_METADATA_KEYWORDS, &d.info.keywords},
      {CAIRO_PDF_METADATA_CREATOR, &d.info.creator},
      {CAIRO_PDF_METADATA_CREATE_DATE, &d.info.created},
  };
  for (const auto& [key, value] : items) {
    if (!value->empty()) cairo_pdf_surface_set_metadata(surface, key, value->c_str());
  }
}

// Paints the pages in turn on the surface, one surface page each.
// On an error nothing more reaches the sink, not even the end of the
// document that Cairo writes as the surface is destroyed.
// Links are made on a PDF only (withLinks). A link is a structure element
// of the document, so a document with links is set inside a Document
// element (Cairo 1.16 writes a broken cross-reference table for a link that
// stands outside any). The element begins after the first page's ground,
// because Cairo forgets what a page had before a paint that covers it all.
void paintPages(cairo_surface_t* surface, SinkState& state, const Drawing& d, std::size_t first,
                std::size_t count, const RenderOptions& options, double scale, bool withLinks) {
  try {
    const MonoFont font;
    ContextPtr cr(cairo_create(surface), &cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    const std::vector<bool> targets = linkTargets(d);
    withLinks = withLinks && std::find(targets.begin(), targets.end(), true) != targets.end();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t index = first + i;
      paintPage(cr.get(), d.pages[index], font, d.widthPt, d.heightPt, index + 1);
      if (withLinks) {
        if (i == 0) cairo_tag_begin(cr.get(), "Document", nullptr);
        if (targets[index]) addDestination(cr.get(), index);
        addLinks(cr.get(), d.pages[index]);
      }
      cairo_show_page(cr.get());
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) break;  // the surface says why
      if (options.onPage) options.onPage(i + 1, count);
    }
    if (withLinks) cairo_tag_end(cr.get(), "Document");
  } catch (...) {
    state.refused = true;
    throw;
  }
}

void renderPdf(const Drawing& d, SinkState& state, const RenderOptions& options) {
  SurfacePtr surface(
      cairo_pdf_surface_create_for_stream(&writeToSink, &state, d.widthPt, d.heightPt),
      &cairo_surface_destroy);
  setMetadata(surface.get(), d);
  addOutline(surface.get(), d.outline);
  paintPages(surface.get(), state, d, 0, d.pages.size(), options, 1, true);
  cairo_surface_finish(surface.get());
  checkSurface(surface.get(), state);
}

// The SVG is written by svg_writer.h, text kept as text; the page is first
// painted through Cairo on a scratch surface, so that a malformed drawing
// is refused as in the other formats.
void renderSvg(const Drawing& d, SinkState& state, const RenderOptions& options) {
  {
    SurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), &cairo_surface_destroy);
    paintPages(scratch.get(), state, d, options.pageIndex, 1, options, 1, false);
    checkSurface(scratch.get(), state);
  }
  const TextMetrics metrics;
  if (!(*state.sink)(svgDocument(d, options.pageIndex, metrics)))
    throw DrawError("the output could not be written");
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
  paintPages(surface.get(), state, d, options.pageIndex, 1, options, scale, false);
  checkSurface(surface.get(), state);
  // Written by draw/png_writer.h, with the resolution, at a compression
  // that costs a fraction of the drawing.
  cairo_surface_flush(surface.get());
  const auto withResolution =
      pngOf({cairo_image_surface_get_data(surface.get()), static_cast<int>(width),
             static_cast<int>(height), cairo_image_surface_get_stride(surface.get())},
            options.pngDotsPerInch);
  if (!withResolution) throw DrawError("the PNG could not be written (out of memory)");
  if (!(*state.sink)(*withResolution)) throw DrawError("the output could not be written");
}

}  // namespace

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

struct TextMetrics::Scratch {
  SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), &cairo_surface_destroy};
  ContextPtr cr{cairo_create(surface.get()), &cairo_destroy};
};

TextMetrics::TextMetrics() : font_(std::make_unique<MonoFont>()), scratch_(new Scratch) {}

TextMetrics::~TextMetrics() = default;

Quad TextMetrics::boxOf(const Text& text) const {
  if (!(std::isfinite(text.sizePt) && text.sizePt > 0))
    throw DrawError("a text size must be positive");
  if (!isUtf8(text.utf8)) throw DrawError("a text is not valid UTF-8");
  cairo_text_extents_t e{};
  if (!text.utf8.empty()) {
    useMonoFont(scratch_->cr.get(), *font_, text.weight, text.sizePt);
    cairo_text_extents(scratch_->cr.get(), text.utf8.c_str(), &e);
  }
  const double shift = text.anchor == Anchor::left     ? 0
                       : text.anchor == Anchor::centre ? e.x_advance / 2
                                                       : e.x_advance;
  const double left = std::min(0.0, e.x_bearing) - shift;
  const double right = std::max(e.x_advance, e.x_bearing + e.width) - shift;
  const double top = std::min(0.0, e.y_bearing), bottom = std::max(0.0, e.y_bearing + e.height);
  const double turn = text.rotationDeg * radiansPerDegree;
  const double c = std::cos(turn), s = std::sin(turn);
  const auto at = [&](double x, double y) {
    return Point{text.at.xPt + x * c - y * s, text.at.yPt + x * s + y * c};
  };
  return {{at(left, top), at(right, top), at(right, bottom), at(left, bottom)}};
}

double TextMetrics::advanceOf(const Text& text) const {
  if (!(std::isfinite(text.sizePt) && text.sizePt > 0))
    throw DrawError("a text size must be positive");
  if (text.utf8.empty()) return 0;
  useMonoFont(scratch_->cr.get(), *font_, text.weight, text.sizePt);
  cairo_text_extents_t e{};
  cairo_text_extents(scratch_->cr.get(), text.utf8.c_str(), &e);
  return e.x_advance;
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

}  // namespace tabrelix::draw::renderer
