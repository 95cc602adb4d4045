/*
 * Turns one page of a drawing into SVG text by joining strings. The document function writes the
 * header, title and white ground, then hands the page to a writer that visits its shapes in order,
 * so later shapes paint over earlier ones. Body and clip definitions gather in two separate
 * strings, joined at the end with the definitions first. Numbers and colours pass through shared
 * helpers, which keeps their form the same in each element.
 */
#include "draw/cairo/svg_writer.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "core/xml_text.h"

namespace tabrelix::draw {

namespace {

// A number as SVG reads it: the C locale's decimal point whatever the
// program's locale, to a thousandth of a point.
std::string number(double value) {
  // A small negative such as -0.0004 rounds to negative zero, which would print as "-0"; the
  // comparison with 0 below replaces it with plain 0.
  const double rounded = std::round(value * 1000) / 1000;
  char buffer[32];
  // to_chars adds no terminating zero, so the string's end is taken from done.ptr.
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded);
  return std::string(buffer, done.ptr);
}

std::string colour(const Colour& c) {
  const auto byte = [](double v) {
    // Channels outside 0 to 1 are clamped first; 0.5 gives 127.5, which lround takes to 128. Alpha
    // is left out here and written by the callers as an opacity attribute.
    return std::to_string(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return "rgb(" + byte(c.red) + "," + byte(c.green) + "," + byte(c.blue) + ")";
}

// The fill and stroke attributes of a shape.
std::string paintAttributes(const std::optional<Colour>& fill, const Pen& pen) {
  std::string out = fill ? " fill=\"" + colour(*fill) + "\"" : " fill=\"none\"";
  if (fill && fill->alpha < 1) out += " fill-opacity=\"" + number(fill->alpha) + "\"";
  // A width of zero or less means no outline, so the pen's colour and dashes are ignored.
  if (pen.widthPt <= 0) return out + " stroke=\"none\"";
  out += " stroke=\"" + colour(pen.colour) + "\" stroke-width=\"" + number(pen.widthPt) + "\"";
  if (pen.colour.alpha < 1) out += " stroke-opacity=\"" + number(pen.colour.alpha) + "\"";
  // With no dashes the attribute is omitted and the line is solid; lengths 3 and 1.5 give "3 1.5".
  if (!pen.dashPt.empty()) {
    out += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < pen.dashPt.size(); ++i)
      out += (i ? " " : "") + number(pen.dashPt[i]);
    out += "\"";
  }
  return out;
}

std::string points(const std::vector<Point>& ps) {
  std::string out;
  for (std::size_t i = 0; i < ps.size(); ++i)
    out += (i ? " " : "") + number(ps[i].xPt) + "," + number(ps[i].yPt);
  return out;
}

// The page's shapes as SVG elements, a clip opening a group that the next
// clip closes.
class PageWriter {
 public:
  explicit PageWriter(const renderer::TextMetrics& metrics) : metrics_(metrics) {}

  // The strings and clip state are never reset, so a writer serves for one page only.
  std::string write(const Page& page) {
    for (const Shape& shape : page.shapes) std::visit([&](const auto& s) { add(s); }, shape);
    // Closes the group of a clip still in force after the last shape.
    if (clipped_) out_ += "</g>\n";
    return defs_.empty() ? out_ : "<defs>\n" + defs_ + "</defs>\n" + out_;
  }

 private:
  void add(const Line& s) {
    out_ += "<line x1=\"" + number(s.from.xPt) + "\" y1=\"" + number(s.from.yPt) + "\" x2=\"" +
            number(s.to.xPt) + "\" y2=\"" + number(s.to.yPt) + "\"" +
            paintAttributes(std::nullopt, s.pen) + "/>\n";
  }
  void add(const Polyline& s) {
    out_ += std::string(s.closed ? "<polygon" : "<polyline") + " points=\"" + points(s.points) +
            "\"" + paintAttributes(s.fill, s.pen) + "/>\n";
  }
  void add(const Ellipse& s) {
    if (s.radiusXPt == 0 || s.radiusYPt == 0) return;
    out_ += "<ellipse cx=\"" + number(s.centre.xPt) + "\" cy=\"" + number(s.centre.yPt) +
            "\" rx=\"" + number(s.radiusXPt) + "\" ry=\"" + number(s.radiusYPt) + "\"";
    // The turn is about the ellipse's own centre; without the last two numbers SVG would rotate
    // about the page's origin.
    if (s.rotationDeg != 0)
      out_ += " transform=\"rotate(" + number(s.rotationDeg) + " " + number(s.centre.xPt) + " " +
              number(s.centre.yPt) + ")\"";
    out_ += paintAttributes(s.fill, s.pen) + "/>\n";
  }
  void add(const Box& s) {
    out_ += "<rect x=\"" + number(s.area.leftPt) + "\" y=\"" + number(s.area.topPt) +
            "\" width=\"" + number(s.area.widthPt) + "\" height=\"" + number(s.area.heightPt) +
            "\"" + paintAttributes(s.fill, s.pen) + "/>\n";
  }
  void add(const Text& s) {
    if (s.utf8.empty()) return;
    const char* anchor = s.anchor == Anchor::left     ? "start"
                         : s.anchor == Anchor::centre ? "middle"
                                                      : "end";
    // textLength with spacingAndGlyphs makes a viewer stretch or squeeze both gaps and letters to
    // the measured advance, even with a substitute font.
    out_ += "<text x=\"" + number(s.at.xPt) + "\" y=\"" + number(s.at.yPt) + "\" font-size=\"" +
            number(s.sizePt) + "\" text-anchor=\"" + anchor + "\" textLength=\"" +
            number(metrics_.advanceOf(s)) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (s.weight == Weight::bold) out_ += " font-weight=\"bold\"";
    if (s.rotationDeg != 0)
      out_ += " transform=\"rotate(" + number(s.rotationDeg) + " " + number(s.at.xPt) + " " +
              number(s.at.yPt) + ")\"";
    out_ += " fill=\"" + colour(s.colour) + "\"";
    if (s.colour.alpha < 1) out_ += " fill-opacity=\"" + number(s.colour.alpha) + "\"";
    out_ += ">" + xmlEscaped(s.utf8) + "</text>\n";
  }
  void add(const Clip& s) {
    // Clips replace one another and never nest, so the open group ends first. Two areas followed
    // by an empty clip give groups clip1 and clip2, both closed, and the shapes after them are
    // unclipped.
    if (clipped_) out_ += "</g>\n";
    clipped_ = s.area.has_value();
    if (!s.area) return;
    const std::string id = "clip" + std::to_string(++clips_);
    defs_ += "<clipPath id=\"" + id + "\"><rect x=\"" + number(s.area->leftPt) + "\" y=\"" +
             number(s.area->topPt) + "\" width=\"" + number(s.area->widthPt) + "\" height=\"" +
             number(s.area->heightPt) + "\"/></clipPath>\n";
    out_ += "<g clip-path=\"url(#" + id + ")\">\n";
  }

  const renderer::TextMetrics& metrics_;
  std::string out_, defs_;
  bool clipped_ = false;
  int clips_ = 0;
};

}  // namespace

std::string svgDocument(const Drawing& d, std::size_t pageIndex,
                        const renderer::TextMetrics& metrics) {
  // The viewBox repeats the size in points, so one user unit is one point and shape coordinates
  // need no scaling. xml:space keeps runs of spaces in text.
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      number(d.widthPt) + "pt\" height=\"" + number(d.heightPt) + "pt\" viewBox=\"0 0 " +
      number(d.widthPt) + " " + number(d.heightPt) +
      "\" xml:space=\"preserve\" font-family=\"'DejaVu Sans Mono', monospace\">\n";
  if (!d.title.empty()) out += "<title>" + xmlEscaped(d.title) + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"rgb(255,255,255)\"/>\n";
  out += PageWriter(metrics).write(d.pages[pageIndex]);
  return out + "</svg>\n";
}

}  // namespace tabrelix::draw
