#include "cli/fix/fix_records.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "cli/fix/line_sources.h"
#include "cli/json_writer.h"
#include "cli/position_record.h"
#include "cli/record_time.h"
#include "cli/ship_options.h"
#include "core/parallel.h"

namespace tabrelix::cli::fix {

namespace {

using tabrelix::fix::FixOutcome;
using tabrelix::fix::FixResult;
using tabrelix::fix::LineOfPosition;
using tabrelix::ship::GeoPoint;
using tabrelix::ship::Limb;

// What a sight row may hold; a part that is missing makes its fields nothing.
struct SightParts {
  std::optional<int> line{};
  std::optional<std::string> body{};
  const tabrelix::fix::LoggedSight* logged = nullptr;
  const tabrelix::fix::PreparedSight* prepared = nullptr;
  const LineOfPosition* lop = nullptr;
  double hcDeg = 0;  // the line's Hc as the navigator worked it (fix::hcAsWorkedDeg)
  std::optional<tabrelix::fix::LoggedApDistances> loggedAp{};  // an AP the log gave
  std::optional<bool> used{};
  std::optional<std::string> reason{};
  std::optional<double> sigmaScale{};               // the fix's scale of the lines' standard errors
  const tabrelix::fix::SightRun* run = nullptr;     // the run the sight averages or is of
  const tabrelix::fix::RunSight* member = nullptr;  // the sight as one of its run
  const tabrelix::fix::SwingingRun* swinging = nullptr;    // the run not averaged it is of
  const tabrelix::fix::LatitudeSight* latitude = nullptr;  // a meridian or Polaris sight's
  bool timed = true;  // the log has a time (else a sight's time is no time at all)
};

// The sight's place in a run of sights: the line of the run's averaged
// sight, how many it averages, and a member's computed altitude, departure
// and flag; whether the run is averaged, and how far its azimuth turns.
void runFields(OutputRecord& r, const SightParts& s) {
  const auto* run = s.run;
  const auto* m = s.member;
  r.add("runAveraged", run          ? std::optional(true)
                       : s.swinging ? std::optional(false)
                                    : std::nullopt);
  r.add("runAzimuthSwingDeg", run          ? std::optional(run->swingDeg)
                              : s.swinging ? std::optional(s.swinging->swingDeg)
                                           : std::nullopt);
  r.add("runLine", run ? std::optional(run->averaged.logged.line) : std::nullopt);
  r.add("runSights",
        run && !m ? std::optional(static_cast<int>(run->sights.size())) : std::nullopt);
  r.add("runSightsKept", run && !m ? std::optional(static_cast<int>(run->kept)) : std::nullopt);
  r.add("runRateArcminPerMin", run && !m ? std::optional(run->rateArcminPerMin) : std::nullopt);
  r.add("computedAltitudeDeg", m ? std::optional(m->computedDeg) : std::nullopt);
  r.add("departureArcmin", m ? std::optional(m->departureArcmin) : std::nullopt);
  r.add("farFromRun", m ? std::optional(m->flagged) : std::nullopt);
}

// Declared ahead because loggedFields ends by calling it, while its definition stands below
// timeFields, which it needs.
void sourceFields(OutputRecord& r, const SightParts& s);

// The sight as logged and corrected.
void loggedFields(OutputRecord& r, const SightParts& s) {
  const auto* c = s.prepared ? &s.prepared->corrections : nullptr;
  const auto* f = s.prepared ? &s.prepared->figures : nullptr;
  r.add("line", s.line).add("body", s.body);
  if (s.logged && s.timed)
    r.add("timeUtc", recordUtc(s.logged->timeSec));
  else
    r.none("timeUtc");
  r.add("used", s.used).add("reason", s.reason);
  // With Ho logged there is no Hs and no correction: only Ho.
  const bool hoLogged = s.logged && s.logged->hoDeg;
  if (s.logged)
    r.add("limb", limbName(s.logged->sextant.limb))
        .add("hsDeg", hoLogged ? std::nullopt : std::optional(s.logged->hsDeg));
  else
    r.none("limb").none("hsDeg");
  const auto* hoOnly = s.prepared ? &s.prepared->corrections : nullptr;
  if (hoLogged) c = nullptr;
  const auto figure = [&](FieldName name, std::optional<double> v) { r.add(name, v); };
  figure("indexCorrectionArcmin", c ? std::optional(c->indexCorrectionMin) : std::nullopt);
  figure("dipArcmin", c ? std::optional(c->dipMin) : std::nullopt);
  figure("apparentAltitudeDeg", c ? std::optional(c->apparentAltitudeDeg) : std::nullopt);
  figure("refractionArcmin", c ? std::optional(c->refractionMin) : std::nullopt);
  figure("semiDiameterCorrectionArcmin", c ? std::optional(c->semiDiameterMin) : std::nullopt);
  figure("parallaxArcmin", c ? std::optional(c->parallaxMin) : std::nullopt);
  figure("hoDeg", hoOnly ? std::optional(hoOnly->hoDeg) : std::nullopt);
  figure("ghaDeg", f ? std::optional(f->ghaDeg) : std::nullopt);
  figure("decDeg", f ? std::optional(f->decDeg) : std::nullopt);
  sourceFields(r, s);
}

// The time as logged: the reading in its own clock (ISO 8601 without Z for a
// zone time or a watch), with the zone and the watch error that made it UTC.
void timeFields(OutputRecord& r, const tabrelix::fix::LoggedSight* logged) {
  using tabrelix::fix::TimeKind;
  const auto kind = logged ? std::optional(logged->time.kind) : std::nullopt;
  if (kind)
    r.add("timeFrom", timeSourceWord(*kind));
  else
    r.none("timeFrom");
  if (kind && *kind != TimeKind::none) {
    r.add("timeLogged", *kind == TimeKind::utc ? recordUtc(logged->time.readingSec)
                                               : recordClock(logged->time.readingSec));
  } else {
    r.none("timeLogged");
  }
  const bool zoned = kind && (*kind == TimeKind::zone ||
                              (*kind == TimeKind::watch && logged->time.watchOnZoneTime));
  r.add("zoneDescriptionH", zoned ? std::optional(logged->time.zoneHours) : std::nullopt);
  r.add("watchErrorS", kind && *kind == TimeKind::watch ? std::optional(logged->time.watchErrorSec)
                                                        : std::nullopt);
}

// Where the sight's Ho, time and almanac figures came from, the figures
// used for its corrections, and the built-in almanac's beside the hand ones.
void sourceFields(OutputRecord& r, const SightParts& s) {
  const auto* p = s.prepared;
  const auto figure = [&](FieldName name, std::optional<double> v) { r.add(name, v); };
  if (s.logged)
    r.add("hoFrom", s.logged->hoDeg ? "log" : "sextant");
  else
    r.none("hoFrom");
  timeFields(r, s.logged);
  const auto source = [&](FieldName name, const tabrelix::fix::FigureSource* from) {
    if (from)
      r.add(name, figureSourceName(*from));
    else
      r.none(name);
  };
  source("ghaFrom", p ? &p->sources.gha : nullptr);
  source("decFrom", p ? &p->sources.dec : nullptr);
  source("horizontalParallaxFrom", p ? &p->sources.hp : nullptr);
  source("semiDiameterFrom", p ? &p->sources.sd : nullptr);
  // The body's own figures, named as the almanac names them; a star has
  // neither (null, as in the almanac), unless the log gave one by hand.
  const auto bodyFigure = [&](double deg) {
    return p && (p->figures.hasParallax || deg != 0) ? std::optional(deg * 60.0) : std::nullopt;
  };
  figure("horizontalParallaxArcmin", bodyFigure(p ? p->figures.horizontalParallaxDeg : 0));
  figure("semiDiameterArcmin", bodyFigure(p ? p->figures.semiDiameterDeg : 0));
  const auto* almanacFigures = p ? p->almanacFigures() : nullptr;
  figure("almanacGhaDeg", almanacFigures ? std::optional(almanacFigures->ghaDeg) : std::nullopt);
  figure("almanacDecDeg", almanacFigures ? std::optional(almanacFigures->decDeg) : std::nullopt);
  std::string warnings;
  if (p)
    for (const auto& d : p->handDifferences())
      warnings += (warnings.empty() ? "" : " ") + handDifferenceText(*p, d);
  r.add("handFigureWarning", warnings.empty() ? std::nullopt : std::optional(warnings));
}

// The sight's line of position and its place in the fix.
void lineFields(OutputRecord& r, const SightParts& s) {
  const LineOfPosition* lop = s.lop;
  const std::optional<double> sigmaScale = s.sigmaScale;
  const auto figure = [&](FieldName name, std::optional<double> v) { r.add(name, v); };
  const auto flag = [&](FieldName name, std::optional<bool> v) { r.add(name, v); };
  if (lop)
    r.add("workedAs", lop->circle ? "circleOfPosition" : "tables")
        .add("apFrom", lop->circle ? "none" : apSourceName(lop->apSource));
  else
    r.none("workedAs").none("apFrom");
  r.group("dr", positionRecord(lop ? &lop->dr : nullptr), lop != nullptr);
  r.group("ap", positionRecord(lop ? &lop->ap : nullptr), lop != nullptr);
  r.group("apAtFixTime", positionRecord(lop ? &lop->apAtFixTime : nullptr), lop != nullptr);
  figure("apFromDrNm", s.loggedAp ? std::optional(s.loggedAp->fromDrNm) : std::nullopt);
  figure("apFromFixNm", s.loggedAp ? s.loggedAp->fromFixNm : std::nullopt);
  figure("hcDeg", lop ? std::optional(s.hcDeg) : std::nullopt);
  figure("znDeg", lop ? std::optional(lop->znDeg) : std::nullopt);
  figure("interceptNm", lop ? std::optional(lop->interceptNm) : std::nullopt);
  flag("toward", lop ? std::optional(lop->toward) : std::nullopt);
  figure("residualNm", lop ? std::optional(lop->residualNm) : std::nullopt);
  flag("blunder", lop ? std::optional(lop->blunder) : std::nullopt);
  figure("drInterceptNm", lop ? std::optional(lop->drInterceptNm) : std::nullopt);
  flag("implausible", lop ? std::optional(lop->implausible) : std::nullopt);
  flag("leftOut", lop ? std::optional(lop->leftOut) : std::nullopt);
  figure("sigmaNm", lop && sigmaScale ? std::optional(lop->sigmaNm * *sigmaScale) : std::nullopt);
  figure("methodErrorNm", lop ? std::optional(lop->methodError.totalNm()) : std::nullopt);
}

// The sight's kind and the latitude its rule gave: the latitude rule's for
// a meridian altitude, the Polaris rule's (with the exact one) for Polaris.
void latitudeFields(OutputRecord& r, const SightParts& s) {
  using tabrelix::fix::SightKind;
  const char* kind = !s.logged                                   ? nullptr
                     : s.logged->kind == SightKind::meridian     ? "meridian"
                     : s.logged->kind == SightKind::lowerTransit ? "lower"
                                                                 : "line";
  if (kind)
    r.add("kind", kind);
  else
    r.none("kind");
  const auto* l = s.latitude && s.latitude->refusal.empty() ? s.latitude : nullptr;
  r.add("ruleLatDeg", l ? std::optional(l->latitudeDeg) : std::nullopt)
      .add("exactLatDeg",
           l && l->polaris ? std::optional(l->polaris->exactLatitudeDeg) : std::nullopt);
  const bool meridian =
      s.latitude && s.latitude->rule != tabrelix::fix::LatitudeSight::Rule::polaris;
  r.add("ruleErrorArcmin", meridian ? std::optional(s.latitude->ruleErrorArcmin) : std::nullopt)
      .add("ruleRefusal", s.latitude && !s.latitude->refusal.empty()
                              ? std::optional(s.latitude->refusal)
                              : std::nullopt);
}

OutputRecord sightRecord(const SightParts& s) {
  OutputRecord r;
  loggedFields(r, s);
  runFields(r, s);
  lineFields(r, s);
  latitudeFields(r, s);
  return r;
}

// The change of course or speed, or the record with nothing in it.
OutputRecord changeFields(const tabrelix::ship::TrackLeg* c) {
  OutputRecord r;
  if (c)
    r.add("timeUtc", recordUtc(c->startSec))
        .add("courseDeg", c->courseDeg)
        .add("speedKn", c->speedKn);
  else
    r.none("timeUtc").none("courseDeg").none("speedKn");
  return r;
}

}  // namespace

OutputRecord logRecord(const FixRun& run) {
  OutputRecord r;
  r.add("log", run.logName)
      .add("interpolation", run.request.interpolation)
      .add("singlePass", run.request.singlePass)
      .add("correctionsAlone", run.correctionsAlone)
      .add("zoneDescriptionH", run.log.zoneHours);
  return r;
}

OutputRecord drRecord(const FixRun& run) {
  OutputRecord r;
  r.add("latDeg", run.log.drLatDeg)
      .add("lonDeg", run.log.drLonDeg)
      .add("timeUtc", run.timed ? std::optional(recordUtc(run.log.drTimeSec)) : std::nullopt)
      .add("courseDeg", run.log.courseDeg)
      .add("speedKn", run.log.speedKn);
  return r;
}

OutputRecord changeRecord(const FixRun& run, std::optional<std::size_t> i) {
  // An index, when given, must be below changes.size().
  return changeFields(i ? &run.log.changes[*i] : nullptr);
}

namespace {

// The run not averaged that the used sight `i` is of, or none.
const tabrelix::fix::SwingingRun* swingingRunOf(const FixRun& run, std::size_t i) {
  const auto& runs = run.swingingRuns;
  const auto after = std::upper_bound(
      runs.begin(), runs.end(), i,
      [](std::size_t k, const tabrelix::fix::SwingingRun& r) { return k < r.firstSight; });
  if (after == runs.begin()) return nullptr;
  const auto& r = *std::prev(after);
  return i < r.firstSight + r.count ? &r : nullptr;
}

}  // namespace

OutputRecord usedSightRecord(const FixRun& run, std::size_t i) {
  const tabrelix::fix::PreparedSight& s = run.sights.used[i];
  const std::optional<LineOfPosition> line =
      i < run.result.lines.size() ? std::optional(run.line(i)) : std::nullopt;
  const LineOfPosition* lop = line ? &*line : nullptr;
  const bool leftOut = lop && lop->leftOut;
  return sightRecord(
      {.line = s.logged.line,
       .body = s.figures.name,
       .logged = &s.logged,
       .prepared = &s,
       .lop = lop,
       .hcDeg = lop ? tabrelix::fix::hcAsWorkedDeg(run, i, lop->hcDeg) : 0.0,
       .loggedAp = lop ? tabrelix::fix::loggedApDistances(run, i) : std::nullopt,
       .used = !leftOut,
       .reason = leftOut ? std::optional<std::string>("implausible intercept") : std::nullopt,
       .sigmaScale = run.result.sigmaScale,
       .run = i < run.runOf.size() && run.runOf[i] >= 0
                  ? &run.runs[static_cast<std::size_t>(run.runOf[i])]
                  : nullptr,
       .swinging = swingingRunOf(run, i),
       .latitude = i < run.latitudes.size() && run.latitudes[i] ? &*run.latitudes[i] : nullptr,
       .timed = run.timed});
}

OutputRecord runSightRecord(const FixRun& run, std::size_t k, std::size_t m) {
  const tabrelix::fix::SightRun& r = run.runs[k];
  const tabrelix::fix::RunSight& member = r.sights[m];
  const tabrelix::fix::PreparedSight& s = member.sight;
  return sightRecord({.line = s.logged.line,
                      .body = s.figures.name,
                      .logged = &s.logged,
                      .prepared = &s,
                      .used = false,
                      .reason = member.flagged ? "far from the rest of its run: left out of the "
                                                 "average"
                                               : "averaged in its run",
                      .sigmaScale = std::nullopt,
                      .run = &r,
                      .member = &member,
                      .timed = run.timed});
}

OutputRecord refusedSightRecord(const FixRun& run, std::size_t i) {
  const tabrelix::fix::RefusedSight& s = run.sights.refused[i];
  return sightRecord({.line = s.line,
                      .body = s.body,
                      .logged = &s.logged,
                      .used = false,
                      .reason = s.reason,
                      .sigmaScale = std::nullopt,
                      .timed = run.timed});
}

OutputRecord fixRecord(const FixRun& run) {
  const FixResult& r = run.result;
  const bool located = tabrelix::fix::hasPosition(r.outcome);
  const bool isFix = r.outcome == FixOutcome::fix;
  const bool crossed = r.linesInFix >= 2;  // a cut between two lines exists
  OutputRecord out;
  out.add("outcome", run.correctionsAlone ? "correctionsAlone" : outcomeWord(r.outcome))
      .add("timeUtc", run.timed ? std::optional(recordUtc(run.request.atSec)) : std::nullopt)
      .add("timeFrom", run.atGiven          ? "option"
                       : run.log.fixTimeSec ? "log"
                       : run.timed          ? "lastSight"
                                            : "none");
  out.group("drAtFixTime", positionRecord(&r.drAtFixTime));
  out.group("position", positionRecord(isFix ? &r.position : nullptr), isFix);
  const bool lineOnly = r.outcome == FixOutcome::lineOnly;
  out.group("nearestPointToDr", positionRecord(lineOnly ? &r.position : nullptr), lineOnly);
  out.add("drToFixNm",
          located ? std::optional(tabrelix::ship::distanceNm(r.drToFix)) : std::nullopt);
  out.add("drToFixBearingDeg",
          located ? std::optional(tabrelix::ship::bearingDeg(r.drToFix)) : std::nullopt);
  OutputRecord ellipse;
  ellipse.add("semiMajorNm", isFix ? std::optional(r.ellipse.semiMajorNm) : std::nullopt)
      .add("semiMinorNm", isFix ? std::optional(r.ellipse.semiMinorNm) : std::nullopt)
      .add("majorAxisDeg", isFix ? std::optional(r.ellipse.majorAxisDeg) : std::nullopt);
  out.group("ellipse95", ellipse, isFix);
  out.add("lineSigmaNm", isFix ? std::optional(r.sigmaNm) : std::nullopt);
  out.add("widestCutDeg", crossed ? std::optional(r.widestCutDeg) : std::nullopt);
  out.add("poorGeometry", crossed ? std::optional(r.poorGeometry) : std::nullopt);
  out.add("linesInFix", r.linesInFix).add("iterations", r.iterations);
  out.add("lastMoveNm", r.iterations > 0 ? std::optional(r.lastMoveNm) : std::nullopt);
  return out;
}

namespace {

// A log may hold a million sights: their rows are made a block at a time,
// each block shared among the cores (each share into a writer of its own,
// joined in order), and handed on to the sink block by block.
constexpr std::size_t rowsPerBlock = 1 << 13;
// Passed to both forEachShare and shareCount, which must agree or shares would be lost when the
// block is joined. A full block of 8192 rows is eight times this.
constexpr std::size_t rowsPerThread = 1024;

void handOnRows(const CsvTable& table, std::size_t count,
                const std::function<OutputRecord(std::size_t)>& recordOf, const OutputSink& sink) {
  std::vector<CsvWriter> parts(maxThreads);
  std::vector<CsvTable::RowShape> shapes(maxThreads);
  for (std::size_t first = 0; first < count; first += rowsPerBlock) {
    const std::size_t n = std::min(rowsPerBlock, count - first);
    forEachShare(n, rowsPerThread, [&](std::size_t share, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i)
        table.writeRow(parts[share], "sight", recordOf(first + i), shapes[share]);
    });
    for (std::size_t share = 0; share < shareCount(n, rowsPerThread); ++share)
      sink(parts[share].takeText());
  }
}

// One sight's row of the outputs: a used sight (a run's averaged sight
// among them), a member of a run, or a sight refused.
struct SightRow {
  enum class Kind : std::uint8_t { used, member, refused } kind;
  std::size_t i = 0;  // the used or refused sight, or the run
  std::size_t m = 0;  // a member within its run
};

OutputRecord sightRowRecord(const FixRun& run, const SightRow& row) {
  switch (row.kind) {
    case SightRow::Kind::used:
      return usedSightRecord(run, row.i);
    case SightRow::Kind::member:
      return runSightRecord(run, row.i, row.m);
    case SightRow::Kind::refused:
      break;
  }
  return refusedSightRecord(run, row.i);
}

// Calls `visit` with every sight's row in the order of the log's lines: the
// used sights, each run's averaged sight just before its members, merged
// with the sights refused (each list is in line order already).
template <class Visit>
void forEachSightRowInLineOrder(const FixRun& run, Visit visit) {
  const auto& used = run.sights.used;
  const auto& refused = run.sights.refused;
  std::size_t r = 0;
  const auto refusedBefore = [&](int line) {
    for (; r < refused.size() && refused[r].line < line; ++r)
      visit(SightRow{SightRow::Kind::refused, r, 0});
  };
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (i < run.runOf.size() && run.runOf[i] >= 0) {
      const auto k = static_cast<std::size_t>(run.runOf[i]);
      const auto& members = run.runs[k].sights;
      refusedBefore(members.front().sight.logged.line);
      visit(SightRow{SightRow::Kind::used, i, 0});
      for (std::size_t m = 0; m < members.size(); ++m) {
        refusedBefore(members[m].sight.logged.line);
        visit(SightRow{SightRow::Kind::member, k, m});
      }
      continue;
    }
    refusedBefore(used[i].logged.line);
    visit(SightRow{SightRow::Kind::used, i, 0});
  }
  refusedBefore(std::numeric_limits<int>::max());
}

}  // namespace

void writeFixCsv(const FixRun& run, const OutputSink& sink) {
  CsvTable table(CsvTable::Rows::ofKinds, {sightRecord({}), fixRecord(run), logRecord(run),
                                           drRecord(run), changeRecord(run, std::nullopt)});
  table.row("log", logRecord(run));
  table.row("dr", drRecord(run));
  for (std::size_t i = 0; i < run.log.changes.size(); ++i)
    table.row("change", changeRecord(run, i));
  sink(table.takeText());
  // The sights' rows in line order, a block at a time.
  std::vector<SightRow> block;
  const auto handOnBlock = [&] {
    handOnRows(
        table, block.size(), [&](std::size_t k) { return sightRowRecord(run, block[k]); }, sink);
    block.clear();
  };
  forEachSightRowInLineOrder(run, [&](const SightRow& row) {
    block.push_back(row);
    if (block.size() == rowsPerBlock) handOnBlock();
  });
  handOnBlock();
  table.row("fix", fixRecord(run));
  sink(table.takeText());
}

std::string fixCsv(const FixRun& run) {
  std::string text;
  writeFixCsv(run, gatherInto(text));
  return text;
}

namespace {

// The objects of `count` records, recordOf(i), as the next elements of the
// array open in `json`: made a block at a time on the cores, as the CSV's
// rows are, and handed on to the sink share by share.
void handOnObjects(JsonWriter& json, std::size_t count,
                   const std::function<OutputRecord(std::size_t)>& recordOf,
                   const OutputSink& sink) {
  std::vector<std::string> parts(maxThreads);
  for (std::size_t first = 0; first < count; first += rowsPerBlock) {
    const std::size_t n = std::min(rowsPerBlock, count - first);
    forEachShare(n, rowsPerThread, [&](std::size_t share, std::size_t begin, std::size_t end) {
      JsonWriter part = JsonWriter::forElements();
      for (std::size_t i = begin; i < end; ++i) writeJsonObject(part, recordOf(first + i));
      parts[share] = part.takeText();
    });
    for (std::size_t share = 0; share < shareCount(n, rowsPerThread); ++share) {
      json.elements(parts[share]);
      std::string().swap(parts[share]);
      sink(json.takeText());
    }
  }
}

}  // namespace

void writeFixJson(const FixRun& run, const OutputSink& sink) {
  JsonWriter j;
  j.beginObject();
  writeJsonMembers(j, logRecord(run));
  j.key("dr");
  writeJsonObject(j, drRecord(run));
  j.key("changes").beginArray();
  for (std::size_t i = 0; i < run.log.changes.size(); ++i) writeJsonObject(j, changeRecord(run, i));
  j.endArray().key("sights").beginArray();
  // The sights' objects in line order, a block at a time.
  std::vector<SightRow> block;
  const auto handOnBlock = [&] {
    handOnObjects(
        j, block.size(), [&](std::size_t k) { return sightRowRecord(run, block[k]); }, sink);
    block.clear();
  };
  forEachSightRowInLineOrder(run, [&](const SightRow& row) {
    block.push_back(row);
    if (block.size() == rowsPerBlock) handOnBlock();
  });
  handOnBlock();
  j.endArray().key("fix");
  writeJsonObject(j, fixRecord(run));
  j.endObject();
  sink(j.takeText());
}

std::string fixJson(const FixRun& run) {
  std::string text;
  writeFixJson(run, gatherInto(text));
  return text;
}

}  // namespace tabrelix::cli::fix
