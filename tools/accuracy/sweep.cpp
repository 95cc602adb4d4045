#include "accuracy/sweep.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace tabrelix::accuracy {

namespace {

// One part of the work: one AP latitude with one setting.
struct Part {
  int lat = 0;
  bool interpolation = false;
};

// Every triangle of one latitude with one setting.
SettingResult sweepPart(const GridSpec& spec, const Part& part) {
  SettingResult r;
  r.interpolation = part.interpolation;
  for (int dec = spec.decFrom; dec <= spec.decTo; ++dec) {
    for (int lha = spec.lhaFrom; lha <= spec.lhaTo; ++lha) {
      r.add(measureTriangle({part.lat, dec, lha}, part.interpolation), spec.keepMeasures);
    }
  }
  return r;
}

// Appends `from` to `to`.
template <typename T>
void append(std::vector<T>& to, std::vector<T>&& from) {
  if (to.empty()) {
    to = std::move(from);
  } else {
    to.insert(to.end(), from.begin(), from.end());
  }
}

}  // namespace

long GridSpec::triangleCount() const {
  const auto span = [](int from, int to) { return to < from ? 0L : long{to - from + 1}; };
  return span(latFrom, latTo) * span(decFrom, decTo) * span(lhaFrom, lhaTo);
}

void SettingResult::add(const TriangleMeasure& m, bool keep) {
  ++grid;
  if (!m.apAsIntended) ++apMismatches;
  if (!m.allFinite) ++nonFinite;
  if (m.judged == 0) ++horizon;
  if (m.judged < 0) ++below;
  if (m.judged >= 0) {
    for (int g = 0; g < kGuardCount; ++g) {
      if (!(m.guards & guardFlag(g))) continue;
      GuardTally& t = guards[g];
      t.maxHcError = std::max(t.maxHcError, m.hcError);
      t.maxZnError = std::max(t.maxZnError, m.znError);
      if (m.band >= 0) ++t.kept;
      if (m.judged == 0) ++t.horizon;
    }
  }
  for (int g = 0; g < kGuardCount; ++g) {
    if (m.guards & guardFlag(g)) ++guards[g].grid;
  }
  if (keep) measures.push_back(m);
  if (m.band < 0) return;
  ++kept;
  hcErrors[m.band].push_back(m.hcError);
  CheckTally& c = check[m.band];
  c.maxHcError = std::max(c.maxHcError, m.checkHcError);
  if (m.exact.azimuthDefined) {
    znErrors[m.band].push_back(m.znError);
    c.maxZnError = std::max(c.maxZnError, m.checkZnError);
  } else {
    ++zenith;
  }
  worstHc.offer(m);
  if (m.exact.azimuthDefined) worstZn.offer(m);
}

void SettingResult::absorb(SettingResult&& later) {
  grid += later.grid;
  kept += later.kept;
  horizon += later.horizon;
  below += later.below;
  zenith += later.zenith;
  apMismatches += later.apMismatches;
  nonFinite += later.nonFinite;
  for (int b = 0; b < kBandCount; ++b) {
    append(hcErrors[b], std::move(later.hcErrors[b]));
    append(znErrors[b], std::move(later.znErrors[b]));
    check[b].maxHcError = std::max(check[b].maxHcError, later.check[b].maxHcError);
    check[b].maxZnError = std::max(check[b].maxZnError, later.check[b].maxZnError);
  }
  for (int g = 0; g < kGuardCount; ++g) {
    GuardTally& t = guards[g];
    const GuardTally& o = later.guards[g];
    t.grid += o.grid;
    t.kept += o.kept;
    t.horizon += o.horizon;
    t.maxHcError = std::max(t.maxHcError, o.maxHcError);
    t.maxZnError = std::max(t.maxZnError, o.maxZnError);
  }
  worstHc.absorb(later.worstHc);
  worstZn.absorb(later.worstZn);
  append(measures, std::move(later.measures));
}

SweepResult runSweep(const GridSpec& spec, const SweepProgress& progress) {
  std::vector<Part> parts;
  for (const bool interpolation : {false, true}) {
    for (int lat = spec.latFrom; lat <= spec.latTo; ++lat) parts.push_back({lat, interpolation});
  }
  std::vector<SettingResult> done(parts.size());
  std::atomic<std::size_t> next{0};
  std::mutex progressMutex;
  int finished = 0;
  const int total = static_cast<int>(parts.size());
  auto work = [&] {
    for (std::size_t i = next++; i < parts.size(); i = next++) {
      done[i] = sweepPart(spec, parts[i]);
      const std::lock_guard<std::mutex> lock(progressMutex);
      ++finished;
      if (progress) progress(finished, total);
    }
  };
  unsigned threads = spec.threads != 0 ? spec.threads : std::thread::hardware_concurrency();
  threads = std::clamp(threads, 1u, static_cast<unsigned>(std::max<std::size_t>(parts.size(), 1)));
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  SweepResult result;
  result.spec = spec;
  result.settings[0].interpolation = false;
  result.settings[1].interpolation = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    result.settings[parts[i].interpolation ? 1 : 0].absorb(std::move(done[i]));
  }
  return result;
}

}  // namespace tabrelix::accuracy
