// Fuzz target: any bytes as a student's working for `tabrelix check`.
// Checked on every input:
//   - no more faults than are kept, each on a line of the input with a
//     message;
//   - every row on a line of the input, each name at most once, its number
//     finite.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "invariant.h"
#include "tutor/working.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrelix::tutor;
  using tabrelix::fuzz::fail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Working w = readWorking(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (w.faults.size() > kWorkingFaultsKept) fail("more faults than are kept");
  for (const auto& f : w.faults) {
    if (f.line < 1 || static_cast<std::size_t>(f.line) > lines) fail("a fault off the file");
    if (f.message.empty()) fail("a fault that says nothing");
  }
  std::array<bool, kRowNameCount> seen{};
  for (const Row& r : w.rows) {
    if (r.line < 1 || static_cast<std::size_t>(r.line) > lines) fail("a row off the file");
    const auto i = static_cast<std::size_t>(r.name);
    if (i >= seen.size() || seen[i]) fail("a row name twice", rowLabel(r.name));
    seen[i] = true;
    if (!std::isfinite(r.value.number)) fail("a row's number not finite", r.value.text);
  }
  return 0;
}
