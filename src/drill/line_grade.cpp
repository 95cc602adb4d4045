/*
 * Matches a sight named by body and time to its index in the key, then marks a student's lines
 * against the key's right working. Each line is compared in a flat frame centred on the student's
 * own AP, then advanced to the fix time. The advanced lines are crossed together, and only the
 * resulting fix is measured from the true position.
 */
#include "drill/line_grade.h"

#include <cctype>
#include <cmath>

#include "core/angles.h"
#include "ship/local_frame.h"

namespace tabrelix::drill {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

Result<std::size_t> sightOf(const KeyTruth& key, std::string_view body,
                            almanac::UtcSeconds timeSec) {
  std::string known;
  for (std::size_t i = 0; i < key.sights.size(); ++i) {
    const KeySight& s = key.sights[i];
    // The gap must be under half a second: 0.4 s matches, 0.5 s does not. The first match in the
    // key's order wins.
    if (sameName(s.body, body) && std::fabs(s.timeSec - timeSec) < 0.5) return i;
    known += (i == 0 ? "" : "; ") + s.body + " at " + almanac::formatUtcText(s.timeSec);
  }
  if (key.sights.empty()) return Failure{"the key lists no sights to match a working to"};
  return Failure{std::string(body) + " at " + almanac::formatUtcText(timeSec) +
                 " is no sight of this key, expected one of: " + known};
}

Result<LinesGrade> gradeLines(const KeyTruth& key, std::span<const StudentLine> lines,
                              double passNm) {
  if (!key.courseDeg || !key.speedKn || key.sights.empty())
    return Failure{
        "the key holds no run and sights to grade lines by (a key of an older "
        "drill): grade the fix with --fix"};
  ship::Track run;
  run.courseDeg = *key.courseDeg;
  run.speedKn = *key.speedKn;
  LinesGrade graded;
  std::vector<fix::ApLine> atFixTime;
  for (const StudentLine& line : lines) {
    // One bad index fails the whole call, and the marks already made are dropped.
    if (line.sight >= key.sights.size()) return Failure{"a line of no sight of the key"};
    const KeySight& sight = key.sights[line.sight];
    const RightLine& right = line.right;
    LineMark mark;
    mark.sight = line.sight;
    mark.right = right;
    mark.rightHoDeg = sight.hoDeg;
    // A minute of arc is a nautical mile, so APs under 0.05 NM apart count as the same.
    mark.apAsTheTables = ship::arcDegrees(right.ap, line.ap) * 60 < 0.05;
    // Both lines in the frame of the student's AP: how far the right line
    // lies from the point the student drew the line through.
    const ship::LocalFrame frame(line.ap);
    const double z = toRadians(line.znDeg);
    const fix::SheetLine rightLine =
        fix::lineInFrame({right.ap, right.znDeg, right.interceptNm}, frame);
    // The point tested is the student's intercept point, north and east of the AP. With the same
    // AP and Zn, a right intercept of 5.0 against 4.2 is 0.8 NM off, beyond the 0.5 tolerance.
    mark.lineOffNm =
        fix::residualNm(rightLine, line.interceptNm * std::cos(z), line.interceptNm * std::sin(z));
    mark.znOffDeg = angleDifferenceDeg(line.znDeg, right.znDeg);
    if (line.hoDeg) mark.hoOffMin = (*line.hoDeg - sight.hoDeg) * 60;
    if (line.hcDeg) mark.hcOffMin = (*line.hcDeg - right.hcDeg) * 60;
    mark.lineOff = std::fabs(mark.lineOffNm) > lineToleranceNm;
    mark.znOff = std::fabs(mark.znOffDeg) > znToleranceDeg;
    // A figure the student left out has no difference, so it cannot make the line disagree.
    mark.hoOff = mark.hoOffMin && std::fabs(*mark.hoOffMin) > hoToleranceMin;
    mark.hcOff = mark.hcOffMin && std::fabs(*mark.hcOffMin) > hcToleranceMin;
    graded.lines.push_back(mark);
    // The line run on to the fix time as a navigator runs it: its AP moved
    // by the run between, its azimuth and intercept kept.
    const ship::OffsetNm moved = ship::runBetween(run, sight.timeSec, key.fixTimeSec);
    atFixTime.push_back({ship::movedBy(line.ap, moved), line.znDeg, line.interceptNm});
  }
  graded.fix = fix::crossApLines(atFixTime);
  // Without a fix the grade keeps its defaults, so its zero distance means nothing unless `fix` is
  // set.
  if (graded.fix) graded.grade = gradeFix(key.position, graded.fix->position, passNm);
  return graded;
}

}  // namespace tabrelix::drill
