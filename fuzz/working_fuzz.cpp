// Fuzz target: any bytes as a student's working for `tabrelix check`.
// Checked on every input:
//   - no more faults than are kept, each on a line of the input with a
//     message;
//   - every row on a line of the input, each name at most once, its number
//     finite;
//   - a working with its givens is marked: a finite intercept and Zn, the
//     rules broken as many as the rows marked wrong.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "invariant.h"
#include "tutor/marking.h"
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
  if (!w.faults.empty()) return 0;
  const auto marked = markWorking(w);
  if (!marked) return 0;
  if (!std::isfinite(marked->interceptNm) || !std::isfinite(marked->zn))
    fail("a figure not finite");
  int wrong = 0;
  for (const MarkedRow& m : marked->rows) wrong += m.mark == Mark::wrong;
  if (wrong != marked->rulesBroken) fail("the rules broken are not the rows marked wrong");
  return 0;
}
