#pragma once

// The renderer itself, on Cairo: what render.h promises, done. It lives in
// the drawing object (tabrelix-draw.so) that a companion loads the first
// time it draws or measures a text, and is reached only through the entry
// points of draw/renderer_abi.h; render.h's functions are the callers' way in.
#include <memory>
#include <string_view>

#include "draw/drawing.h"
#include "draw/render.h"
#include "draw/shape_geometry.h"

namespace tabrelix::draw {
class MonoFont;
}

namespace tabrelix::draw::renderer {

// render.h's render, textWidthPt and TextMetrics, on Cairo; the same
// contracts, the same DrawErrors.
void render(const Drawing& drawing, Format format, const ByteSink& sink,
            const RenderOptions& options);

double textWidthPt(std::string_view utf8, double sizePt, Weight weight);

class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  Quad boxOf(const Text& text) const;
  double advanceOf(const Text& text) const;

 private:
  std::unique_ptr<MonoFont> font_;
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;  // a context to measure on
};

}  // namespace tabrelix::draw::renderer
