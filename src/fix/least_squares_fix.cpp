#include "fix/least_squares_fix.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::fix {

namespace {

constexpr double chiSquare95TwoD = 5.991464547107979;  // P(chi^2_2 <= x) = 0.95

}  // namespace

SheetFix solveLines(std::span<const SheetLine> lines) {
  return solveLines(lines.size(), [&](std::size_t i) -> const SheetLine& { return lines[i]; });
}

SheetFix solveLines(std::size_t count, const SheetLineAt& lineAt) {
  SheetFix fix;
  double d = 0, e = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SheetLine& line = lineAt(i);
    const double cz = std::cos(toRadians(line.znDeg));
    const double sz = std::sin(toRadians(line.znDeg));
    const double w = line.weight;
    fix.normal.a += w * cz * cz;
    fix.normal.b += w * sz * cz;
    fix.normal.c += w * sz * sz;
    d += w * line.interceptNm * cz;
    e += w * line.interceptNm * sz;
  }
  return solveNormal(fix.normal, d, e);
}

SheetFix solveNormal(const NormalMatrix& normal, double dNm, double eNm) {
  SheetFix fix;
  fix.normal = normal;
  const NormalMatrix& m = fix.normal;
  const double g = m.determinant();
  // G relative to its largest value (n^2 / 4) tells how well the lines cross;
  // 1e-12 is far below any cut a navigator would plot.
  if (!(g > 1e-12 * (m.a + m.c) * (m.a + m.c))) return fix;
  fix.solved = true;
  fix.northNm = (m.c * dNm - m.b * eNm) / g;
  fix.eastNm = (m.a * eNm - m.b * dNm) / g;
  return fix;
}

double residualNm(const SheetLine& line, double northNm, double eastNm) {
  const double cz = std::cos(toRadians(line.znDeg));
  const double sz = std::sin(toRadians(line.znDeg));
  return line.interceptNm - (northNm * cz + eastNm * sz);
}

double widestCutDeg(std::span<const SheetLine> lines) {
  return widestCutDeg(lines.size(), [&](std::size_t i) -> const SheetLine& { return lines[i]; });
}

double widestCutDeg(std::size_t count, const SheetLineAt& line) {
  if (count < 2) return 0;
  // Directions of the lines, 0 to below 180, sorted: the widest cut of any
  // line is with the line whose direction lies nearest its own plus 90.
  std::vector<double> dirs;
  dirs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    double d = std::fmod(line(i).znDeg, 180.0);
    if (d < 0) d += 180.0;
    dirs.push_back(d);
  }
  std::sort(dirs.begin(), dirs.end());
  const auto cut = [](double x, double y) {
    const double diff = std::fabs(x - y);
    return std::min(diff, 180.0 - diff);
  };
  // The targets rise with d, and once more after they pass 180 and come
  // round: the first direction not below each target (std::lower_bound's) is
  // found by going on from the last one's, not by searching a million again.
  double widest = 0;
  auto it = dirs.begin();
  bool cameRound = false;
  for (double d : dirs) {
    double target = d + 90.0;
    const bool round = target >= 180.0;
    if (round) target -= 180.0;
    if (round && !cameRound) {
      cameRound = true;
      it = dirs.begin();
    }
    while (it != dirs.end() && *it < target) ++it;
    for (auto candidate : {it, it == dirs.begin() ? dirs.end() - 1 : it - 1}) {
      if (candidate == dirs.end()) candidate = dirs.begin();
      widest = std::max(widest, cut(d, *candidate));
    }
  }
  return widest;
}

ErrorEllipse errorEllipse95(const NormalMatrix& normal, double sigmaNm) {
  const double g = normal.determinant();
  // Covariance in (north, east), per unit variance.
  const double nn = normal.c / g, ee = normal.a / g, ne = -normal.b / g;
  const double mean = (nn + ee) / 2.0;
  const double half = std::sqrt(((nn - ee) / 2.0) * ((nn - ee) / 2.0) + ne * ne);
  const double scale = sigmaNm * std::sqrt(chiSquare95TwoD);
  ErrorEllipse ellipse;
  ellipse.semiMajorNm = scale * std::sqrt(mean + half);
  ellipse.semiMinorNm = scale * std::sqrt(std::max(0.0, mean - half));
  // The major axis of [[nn, ne], [ne, ee]] at angle theta from north toward east.
  double axis = 0.5 * toDegrees(std::atan2(2.0 * ne, nn - ee));
  if (axis < 0) axis += 180.0;
  ellipse.majorAxisDeg = axis >= 180.0 ? 0.0 : axis;
  return ellipse;
}

}  // namespace tabrelix::fix
