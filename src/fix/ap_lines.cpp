/*
 * Crosses lines of position by repeated least squares on a flat frame. Each pass redraws the lines
 * about the latest estimate, solves for an offset and moves the estimate there, so the frame's
 * distortion shrinks as the fix settles.
 */
#include "fix/ap_lines.h"

#include <cmath>

#include "core/angles.h"
#include "fix/running_fix.h"

namespace tabrelix::fix {

SheetLine lineInFrame(const ApLine& line, const ship::LocalFrame& frame) {
  const ship::LocalFrame ap(line.ap);
  const double z = toRadians(line.znDeg);
  const auto along = [&](double nm) {
    return frame.offsetOf(ap.pointAt({nm * std::cos(z), nm * std::sin(z)}));
  };
  const ship::OffsetNm at = along(line.interceptNm);
  // The line's direction in this frame comes from two points 1 NM apart astride the intercept
  // point, since the azimuth at the AP may differ from the bearing here.
  const ship::OffsetNm before = along(line.interceptNm - 0.5),
                       beyond = along(line.interceptNm + 0.5);
  const double un = beyond.northNm - before.northNm, ue = beyond.eastNm - before.eastNm;
  const double length = std::hypot(un, ue);
  return {ship::bearingDeg({un, ue}), (at.northNm * un + at.eastNm * ue) / length};
}

std::optional<ApLinesFix> crossApLines(std::span<const ApLine> lines) {
  if (lines.size() < 2) return std::nullopt;
  std::vector<SheetLine> sheet(lines.size());
  ship::GeoPoint estimate = lines.front().ap;
  for (int pass = 0; pass < maxPasses; ++pass) {
    const ship::LocalFrame frame(estimate);
    for (std::size_t i = 0; i < lines.size(); ++i) sheet[i] = lineInFrame(lines[i], frame);
    // Nearly parallel lines are turned away before solving, as their crossing would be poorly
    // fixed.
    if (widestCutDeg(sheet) < parallelCutDeg) return std::nullopt;
    const SheetFix crossing = solveLines(sheet);
    if (!crossing.solved) return std::nullopt;
    const ship::GeoPoint moved = frame.pointAt({crossing.northNm, crossing.eastNm});
    const bool settled = ship::arcDegrees(moved, estimate) * 60 <= settledNm;
    estimate = moved;
    if (settled) break;
  }
  ApLinesFix fix;
  fix.position = estimate;
  // The sheet still belongs to the previous estimate's frame; redrawn about the final one, the fix
  // is the origin and residuals are taken at 0, 0.
  const ship::LocalFrame frame(estimate);
  for (std::size_t i = 0; i < lines.size(); ++i) sheet[i] = lineInFrame(lines[i], frame);
  for (const SheetLine& line : sheet) fix.residualNm.push_back(residualNm(line, 0, 0));
  fix.widestCutDeg = widestCutDeg(sheet);
  return fix;
}

}  // namespace tabrelix::fix
