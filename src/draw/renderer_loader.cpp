// The drawing object opened with dlopen the first time something draws,
// so that the commands that never draw start without Cairo, fontconfig,
// freetype, libpng, pixman and the X11 libraries behind them. The object is
// never closed: its fonts and caches stay for the rest of the process.
#include "draw/renderer_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "draw/render.h"

// Defined only where the renderer is linked into the program itself (the
// tests, the fuzz targets): then that copy is used and nothing is loaded.
extern "C" __attribute__((weak)) const tabrelix::draw::abi::EntryPoints* tabrelix_draw_entry_points(
    void);

namespace tabrelix::draw {

namespace {

// The drawing object's path in the running program's folder.
std::string objectPath() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string folder = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
  folder.erase(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
  return folder + kDrawingObjectName;
}

// dlerror's reason, without the path it often starts with (the message
// names the file once).
std::string loaderReason(const std::string& path) {
  const char* error = dlerror();
  std::string reason = error != nullptr ? error : "unknown reason";
  if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

const abi::EntryPoints& checkedEntryPoints(const abi::EntryPoints* table, const std::string& path) {
  if (table == nullptr) {
    throw DrawError("the drawing library " + path + " gives no entry points");
  }
  if (table->version != abi::kVersion || table->layout != abi::layoutFingerprint()) {
    throw DrawError("the drawing library " + path + " is of interface version " +
                    std::to_string(table->version) + ", this program needs version " +
                    std::to_string(abi::kVersion) +
                    (table->version == abi::kVersion ? " of another build" : "") +
                    " (a stale or mixed installation)");
  }
  return *table;
}

namespace {

const abi::EntryPoints& open() {
  if (tabrelix_draw_entry_points != nullptr) {
    return checkedEntryPoints(tabrelix_draw_entry_points(), "linked into this program");
  }
  const std::string path = objectPath();
  // Bound lazily: only the few functions a drawing calls are looked up
  // (binding the whole Cairo chain at once cost as much again as loading
  // it). The object is linked with every symbol resolved (-z defs), and the
  // package's build binds it all at load anyway (-z now).
  void* object = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (object == nullptr) {
    throw DrawError("cannot load the drawing library " + path + ": " + loaderReason(path));
  }
  using Entry = const abi::EntryPoints* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(object, TABRELIX_DRAW_ENTRY_POINTS));
  if (entry == nullptr) {
    const std::string reason = loaderReason(path);
    dlclose(object);
    throw DrawError("the drawing library " + path + " is not ours: " + reason);
  }
  try {
    return checkedEntryPoints(entry(), path);
  } catch (...) {
    dlclose(object);
    throw;
  }
}

}  // namespace

const abi::EntryPoints& loadedRenderer() {
  static std::mutex guard;
  static const abi::EntryPoints* table = nullptr;
  const std::lock_guard lock(guard);
  if (table == nullptr) table = &open();
  return *table;
}

}  // namespace tabrelix::draw
