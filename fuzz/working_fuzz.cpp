// Fuzz target: any bytes as a student's working for `tabrelix check`.
// Checked on every input:
//   - no more faults than are kept, each on a line of the input with a
//     message;
//   - every row on a line of the input, each name at most once, its number
//     finite;
//   - a working with its givens is marked: a finite intercept and Zn, the
//     rules broken as many as the rows marked wrong; a working from the
//     date, the time and the body with a made-up almanac (its figures moving
//     with the time as a body's do) as well as without one.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "invariant.h"
#include "tutor/marking.h"
#include "tutor/working.h"

namespace {

// A made-up almanac: a body that turns with the time and drifts in
// declination, of the kind its name's first letter says; a name that
// starts with no letter is one the almanac does not know.
tabrelix::Result<tabrelix::tutor::SightAlmanac> madeUpAlmanac(std::string_view body, double at) {
  using namespace tabrelix::tutor;
  if (body.empty() || !std::isalpha(static_cast<unsigned char>(body.front())))
    return tabrelix::Failure{"Body: no such body"};
  SightAlmanac a;
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(body.front())));
  a.body = kind == 's'   ? BodyClass::sun
           : kind == 'm' ? BodyClass::moon
           : kind == 'v' ? BodyClass::planet
                         : BodyClass::star;
  a.bodyName = std::string(body);
  a.incrementColumns = {15, 15.041, 14.317};
  a.incrementRateDegPerHour = a.incrementColumns[a.body == BodyClass::moon ? 2 : 0];
  const double hour = std::floor(at / 3600);
  for (int k = 0; k < 3; ++k)
    a.hours[static_cast<std::size_t>(k)] = {std::fmod(std::fabs(hour + k - 1) * 15, 360),
                                            std::fmod(hour + k - 1, 47) - 23, true};
  a.vArcmin = 2.3;
  a.dArcmin = -0.4;
  a.shaDeg = 137.3;
  a.sdArcmin = a.exactSdArcmin = 15.8;
  a.hpArcmin = a.exactHpArcmin = a.body == BodyClass::moon ? 57.1 : 0.1;
  a.exactGhaDeg = std::fmod(std::fabs(at / 240), 360);
  a.exactDecDeg = std::fmod(at / 3600, 47) - 23;
  a.exactGhaAriesDeg = a.exactGhaDeg;
  return a;
}

void checkMarking(const tabrelix::Result<tabrelix::tutor::Marking>& marked) {
  using namespace tabrelix::tutor;
  using tabrelix::fuzz::fail;
  if (!marked) return;
  if (!std::isfinite(marked->interceptNm) || !std::isfinite(marked->zn))
    fail("a figure not finite");
  int wrong = 0;
  for (const MarkedRow& m : marked->rows) wrong += m.mark == Mark::wrong;
  if (wrong != marked->rulesBroken) fail("the rules broken are not the rows marked wrong");
}

}  // namespace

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
  checkMarking(markWorking(w));
  checkMarking(markWorking(w, madeUpAlmanac));
  if (workedRows(w, madeUpAlmanac) && !markWorking(w, madeUpAlmanac))
    fail("a working worked but not marked");
  return 0;
}
