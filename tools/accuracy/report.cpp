#include "accuracy/report.h"

#include <utility>
#include <vector>

#include "core/numeric.h"

namespace tabrelix::accuracy {

namespace {

// The band row of one band of one setting.
BandRow summariseBand(const SettingResult& s, int band) {
  return {bandLabel(band), summariseErrors(s.hcErrors[toSize(band)]),
          summariseErrors(s.znErrors[toSize(band)])};
}

// All bands of one setting together, in grid order within each band.
BandRow summariseAll(const SettingResult& s) {
  std::vector<double> hc, zn;
  for (int b = 0; b < kBandCount; ++b) {
    hc.insert(hc.end(), s.hcErrors[toSize(b)].begin(), s.hcErrors[toSize(b)].end());
    zn.insert(zn.end(), s.znErrors[toSize(b)].begin(), s.znErrors[toSize(b)].end());
  }
  return {"all", summariseErrors(std::move(hc)), summariseErrors(std::move(zn))};
}

}  // namespace

AccuracyReport buildReport(const SweepResult& sweep) {
  AccuracyReport r;
  r.sweep = &sweep;
  for (int i = 0; i < 2; ++i) {
    for (int b = 0; b < kBandCount; ++b)
      r.settings[toSize(i)].bands[toSize(b)] = summariseBand(sweep.settings[toSize(i)], b);
    r.settings[toSize(i)].all = summariseAll(sweep.settings[toSize(i)]);
  }
  return r;
}

}  // namespace tabrelix::accuracy
