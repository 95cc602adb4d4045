// The drawing object's side of draw/renderer_abi.h: each entry point runs
// the Cairo renderer inside a catch of everything, so that no exception
// leaves the object; a DrawError's message (or any other's) goes back
// through the Reply, a callback's "stop" as kStopped.
#include <exception>
#include <string>
#include <string_view>

#include "draw/cairo/cairo_renderer.h"
#include "draw/renderer_abi.h"

namespace tabrelix::draw::renderer {

namespace {

// Thrown inside the object when a callback of the caller's said "stop":
// what stopped it is the caller's to tell.
struct CallerStopped {};

void tell(const abi::Reply* reply, std::string_view text) {
  reply->message(reply->context, text.data(), text.size());
}

// Runs `work`, turning whatever it throws into an Outcome.
template <typename Work>
int guarded(const abi::Reply* reply, Work&& work) {
  try {
    work();
    return abi::kDone;
  } catch (const CallerStopped&) {
    return abi::kStopped;
  } catch (const std::exception& e) {
    tell(reply, e.what());
  } catch (...) {
    tell(reply, "the drawing failed for an unknown reason");
  }
  return abi::kFailed;
}

int renderEntry(const Drawing* drawing, const abi::RenderRequest* request,
                const abi::Reply* reply) {
  return guarded(reply, [&] {
    RenderOptions options;
    options.pageIndex = request->pageIndex;
    options.pngDotsPerInch = request->pngDotsPerInch;
    if (request->onPage != nullptr) {
      options.onPage = [request](std::size_t done, std::size_t count) {
        if (request->onPage(request->context, done, count) == 0) throw CallerStopped{};
      };
    }
    bool stopped = false;
    const ByteSink sink = [&](std::string_view bytes) {
      stopped = request->write(request->context, bytes.data(), bytes.size()) == 0;
      return !stopped;
    };
    try {
      renderer::render(*drawing, static_cast<Format>(request->format), sink, options);
    } catch (const DrawError&) {
      if (stopped) throw CallerStopped{};  // the sink's refusal, told by the caller
      throw;
    }
  });
}

int textWidthEntry(const char* utf8, std::size_t length, double sizePt, int weight, double* width,
                   const abi::Reply* reply) {
  return guarded(reply, [&] {
    *width =
        renderer::textWidthPt(std::string_view(utf8, length), sizePt, static_cast<Weight>(weight));
  });
}

void* openMetricsEntry(const abi::Reply* reply) {
  TextMetrics* metrics = nullptr;
  guarded(reply, [&] { metrics = new TextMetrics; });
  return metrics;
}

void closeMetricsEntry(void* metrics) {
  delete static_cast<TextMetrics*>(metrics);
}

int boxOfEntry(const void* metrics, const Text* text, Quad* box, const abi::Reply* reply) {
  return guarded(reply, [&] { *box = static_cast<const TextMetrics*>(metrics)->boxOf(*text); });
}

int advanceOfEntry(const void* metrics, const Text* text, double* advance,
                   const abi::Reply* reply) {
  return guarded(reply,
                 [&] { *advance = static_cast<const TextMetrics*>(metrics)->advanceOf(*text); });
}

constexpr abi::EntryPoints kEntryPoints{
    abi::kVersion,     abi::layoutFingerprint(), &renderEntry, &textWidthEntry,
    &openMetricsEntry, &closeMetricsEntry,       &boxOfEntry,  &advanceOfEntry,
};

}  // namespace

}  // namespace tabrelix::draw::renderer

extern "C" __attribute__((visibility("default"))) const tabrelix::draw::abi::EntryPoints*
tabrelix_draw_entry_points(void) {
  return &tabrelix::draw::renderer::kEntryPoints;
}
