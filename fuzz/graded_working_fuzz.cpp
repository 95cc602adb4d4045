// Fuzz target: any bytes as a student's working graded by `tabrelix drill
// --grade KEY WORKING`, against a drill's key. Checked on every input:
//   - a line or a fault that says something, the fault naming the file;
//   - a line's AP on the globe, its Zn a bearing, its intercept and the
//     right working's finite;
//   - the line graded: finite figures, and no fix from one line.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/drill/graded_working.h"
#include "drill/line_grade.h"
#include "invariant.h"

namespace {

// The key of a drill's sheet 7: three stars at evening twilight.
constexpr std::string_view keyText =
    "truth,2026-07-21 06:04:46 UTC,54.1466300,-138.0486355\n"
    "run,321.0000000,2.0000000\n"
    "sight,1,Arcturus,2026-07-21 05:58:46 UTC,45.2344578,174.4937640,19.0459846\n"
    "sight,2,Vega,2026-07-21 06:01:46 UTC,65.6120295,110.0000190,38.8097300\n"
    "sight,3,Polaris,2026-07-21 06:04:46 UTC,53.5821441,343.7570766,89.3706502\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tabrelix;
  using tabrelix::fuzz::fail;
  static const auto key = drill::readKeyTruth(keyText);
  if (!key) fail("the target's own key not read", key.reason());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto line = cli::drill::studentLineOf(text, *key, "w.txt");
  if (!line) {
    if (line.reason().rfind("w.txt:", 0) != 0) fail("a fault not naming the file", line.reason());
    return 0;
  }
  if (!(std::fabs(line->ap.latDeg) <= 90) || !(std::fabs(line->ap.lonDeg) <= 360))
    fail("an AP off the globe");
  if (!(line->znDeg >= 0 && line->znDeg <= 360)) fail("a Zn that is no bearing");
  if (!std::isfinite(line->interceptNm) || !std::isfinite(line->right.interceptNm) ||
      !std::isfinite(line->right.hcDeg))
    fail("a figure not finite");
  const drill::StudentLine lines[] = {*line};
  const auto graded = drill::gradeLines(*key, lines, 1.5);
  if (!graded) fail("a line read but not graded", graded.reason());
  if (graded->fix) fail("a fix from one line");
  if (!std::isfinite(graded->lines.front().lineOffNm)) fail("a line's offset not finite");
  return 0;
}
