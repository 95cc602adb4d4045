#pragma once

// Finds the drawing object and opens it, once per process: the file
// tabrelix-draw.so in the running program's own folder (a companion's: the
// build tree, or libexec/tabrelix once installed). A program that links the
// renderer in (the tests, the fuzz targets) uses its own copy instead and
// loads nothing.
#include <string>

#include "draw/renderer_abi.h"

namespace tabrelix::draw {

// The file name of the drawing object, as installed beside the companions.
inline constexpr const char* kDrawingObjectName = "tabrelix-draw.so";

// The renderer's entry points, the object loaded on the first call (later
// calls return the same table). Throws DrawError naming the file and the
// loader's reason when it is missing or cannot be loaded, and when it is of
// another version; a later call tries again.
const abi::EntryPoints& loadedRenderer();

// The table an object gave, if it is of this program's version and layout;
// otherwise a DrawError naming `origin` (the object's path) and both versions.
const abi::EntryPoints& checkedEntryPoints(const abi::EntryPoints* table,
                                           const std::string& origin);

}  // namespace tabrelix::draw
