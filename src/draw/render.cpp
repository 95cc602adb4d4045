// The callers' side of the drawing object: render.h's functions passed
// through the entry points of draw/renderer_abi.h (the object loaded on the
// first call, draw/renderer_loader.h), the object's reasons turned back into
// DrawErrors, and the exceptions of the caller's own callbacks kept while
// the object runs and thrown again once it has returned.
#include "draw/render.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "draw/renderer_abi.h"
#include "draw/renderer_loader.h"

namespace tabrelix::draw {

namespace {

// The reason the object gives, kept for the DrawError.
struct Reason {
  std::string text;
  abi::Reply reply{this, [](void* context, const char* bytes, std::size_t length) {
                     static_cast<Reason*>(context)->text.assign(bytes, length);
                   }};
};

// Throws for an entry point's outcome other than kDone: the caller's own
// exception when a callback of ours stopped the object, else the reason.
void check(int outcome, const Reason& reason, const std::exception_ptr& thrown = nullptr) {
  if (outcome == abi::kDone) return;
  if (thrown) std::rethrow_exception(thrown);
  if (outcome == abi::kStopped) throw DrawError("the output could not be written");
  throw DrawError(reason.text);
}

// The caller's sink and page count as the object calls them: what they
// throw is kept here, and the object is told to stop.
struct Callbacks {
  const ByteSink* sink;
  const RenderOptions* options;
  std::exception_ptr thrown{};

  static int write(void* context, const char* bytes, std::size_t length) {
    auto* self = static_cast<Callbacks*>(context);
    try {
      return (*self->sink)(std::string_view(bytes, length)) ? 1 : 0;
    } catch (...) {
      self->thrown = std::current_exception();
      return 0;
    }
  }
  static int onPage(void* context, std::size_t done, std::size_t count) {
    auto* self = static_cast<Callbacks*>(context);
    try {
      self->options->onPage(done, count);
      return 1;
    } catch (...) {
      self->thrown = std::current_exception();
      return 0;
    }
  }
};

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
  const abi::EntryPoints& renderer = loadedRenderer();
  Callbacks callbacks{&sink, &options};
  const abi::RenderRequest request{
      static_cast<int>(format), options.pageIndex,
      options.pngDotsPerInch,   &callbacks,
      &Callbacks::write,        options.onPage ? &Callbacks::onPage : nullptr,
  };
  Reason reason;
  check(renderer.render(&drawing, &request, &reason.reply), reason, callbacks.thrown);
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
  const abi::EntryPoints& renderer = loadedRenderer();
  Reason reason;
  double width = 0;
  check(renderer.textWidth(utf8.data(), utf8.size(), sizePt, static_cast<int>(weight), &width,
                           &reason.reply),
        reason);
  return width;
}

TextMetrics::TextMetrics() : renderer_(&loadedRenderer()) {
  Reason reason;
  metrics_ = renderer_->openMetrics(&reason.reply);
  if (metrics_ == nullptr) throw DrawError(reason.text);
}

TextMetrics::~TextMetrics() {
  renderer_->closeMetrics(metrics_);
}

Quad TextMetrics::boxOf(const Text& text) const {
  Reason reason;
  Quad box;
  check(renderer_->boxOf(metrics_, &text, &box, &reason.reply), reason);
  return box;
}

double TextMetrics::advanceOf(const Text& text) const {
  Reason reason;
  double advance = 0;
  check(renderer_->advanceOf(metrics_, &text, &advance, &reason.reply), reason);
  return advance;
}

}  // namespace tabrelix::draw
