// Fuzz target: whatever words are put after `tabrelix drill`. The input is
// split into words at NUL bytes. Checked on every input:
//   - a request or a fault that says something, never both;
//   - a sheet's request within the ranges the help gives (3 to 5 bodies, the
//     region on the globe and south below north, the error 0 to 5', the
//     first day not after the last, a key named), a grading's fix on the
//     globe and its pass mark above 0, its workings named, standard input
//     read at most once.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/drill/drill_request.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;
using tabrelix::fuzz::fail;

void checkRequest(const cli::drill::DrillCliRequest& r) {
  if (r.standard) return;
  if (!r.gradeKeyPath.empty()) {
    if (!(std::fabs(r.studentFix.latDeg) <= 90) || !(std::fabs(r.studentFix.lonDeg) <= 180))
      fail("the fix off the globe");
    if (!(r.passNm > 0)) fail("a pass mark of nothing");
    int fromStandardInput = r.gradeKeyPath == "-" ? 1 : 0;
    for (const std::string& w : r.workingPaths) {
      if (w.empty()) fail("an empty working's name");
      if (w == "-") ++fromStandardInput;
    }
    if (fromStandardInput > 1) fail("standard input read twice");
    return;
  }
  const auto& d = r.drill;
  if (d.bodies < 3 || d.bodies > 5) fail("bodies out of range");
  if (!(d.southDeg <= d.northDeg) || !(std::fabs(d.southDeg) <= 90) ||
      !(std::fabs(d.northDeg) <= 90) || !(std::fabs(d.westDeg) <= 180) ||
      !(std::fabs(d.eastDeg) <= 180))
    fail("region off the globe");
  if (!(d.errorArcmin >= 0 && d.errorArcmin <= 5)) fail("error out of range");
  if (almanac::daysBetween(d.firstDay, d.lastDay) < 0) fail("the range runs backwards");
  if (r.keyPath.empty()) fail("no key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tabrelix::fuzz::readRequestOfWords(data, size, cli::drill::readDrillRequest, checkRequest);
}
