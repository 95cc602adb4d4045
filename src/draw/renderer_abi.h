#pragma once

// The narrow door between a companion and the drawing object
// (tabrelix-draw.so, the renderer on Cairo, fontconfig and libpng): one
// table of plain functions, found by one C symbol. A command that never
// draws never loads the object, nor the dozens of libraries behind it.
//
// The rules of the door, so that the two sides need share nothing but these
// declarations and drawing.h's plain values:
// - No C++ exception crosses it. The object catches everything inside and
//   hands the message back through Reply; the companion's side throws
//   DrawError with it. The companion's callbacks (the sink, the page count)
//   catch whatever their caller's code throws, keep it, and answer "stop";
//   it is thrown again once the object has returned.
// - Nothing allocated on one side is freed on the other: the object reads
//   the caller's Drawing and Text in place and writes only into the
//   caller's plain outputs and callbacks; the metrics handle is freed by
//   the object that made it.
// - kVersion says what the table and the values behind it are; the layout
//   fingerprint catches an object built from another drawing.h. Either
//   mismatch is refused at load with a DrawError that says so.
#include <cstddef>
#include <cstdint>

#include "draw/drawing.h"
#include "draw/shape_geometry.h"

namespace tabrelix::draw::abi {

// Raise on any change to EntryPoints, RenderRequest, Reply or the meaning of
// a function.
inline constexpr std::uint32_t kVersion = 1;

// The sizes of the values that cross by pointer, folded into one number.
constexpr std::uint32_t layoutFingerprint() {
  std::uint32_t h = 2166136261u;  // FNV-1a over the sizes
  for (std::size_t size : {sizeof(Drawing), sizeof(Page), sizeof(Shape), sizeof(Text),
                           sizeof(OutlineEntry), sizeof(Link), sizeof(Quad), sizeof(Point)}) {
    h = (h ^ static_cast<std::uint32_t>(size)) * 16777619u;
  }
  return h;
}

// How each function ends.
enum Outcome : int {
  kDone = 0,
  kFailed = 1,   // Reply::message was called with the reason
  kStopped = 2,  // a callback of the caller's answered "stop"; its own reason stands
};

// Where a function's reason for failing goes: message(context, text, length).
struct Reply {
  void* context;
  void (*message)(void* context, const char* text, std::size_t length);
};

// What render takes besides the drawing. write returns 1 when it took the
// bytes, 0 to stop; onPage (may be null) returns 1 to go on, 0 to stop.
struct RenderRequest {
  int format;  // Format's value
  std::size_t pageIndex;
  double pngDotsPerInch;
  void* context;
  int (*write)(void* context, const char* bytes, std::size_t length);
  int (*onPage)(void* context, std::size_t pagesDone, std::size_t pageCount);
};

struct EntryPoints {
  std::uint32_t version;  // kVersion of the object; read before anything else
  std::uint32_t layout;   // layoutFingerprint() of the object
  int (*render)(const Drawing* drawing, const RenderRequest* request, const Reply* reply);
  int (*textWidth)(const char* utf8, std::size_t length, double sizePt, int weight, double* width,
                   const Reply* reply);
  // A handle on the font loaded once for many measurements; null on failure.
  void* (*openMetrics)(const Reply* reply);
  void (*closeMetrics)(void* metrics);
  int (*boxOf)(const void* metrics, const Text* text, Quad* box, const Reply* reply);
  int (*advanceOf)(const void* metrics, const Text* text, double* advance, const Reply* reply);
};

}  // namespace tabrelix::draw::abi

// The one symbol the object exports: its table, for the loader to check.
extern "C" const tabrelix::draw::abi::EntryPoints* tabrelix_draw_entry_points(void);
#define TABRELIX_DRAW_ENTRY_POINTS "tabrelix_draw_entry_points"
