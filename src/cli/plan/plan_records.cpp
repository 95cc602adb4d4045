/*
 * Writes a worked plan as a CSV table or as a JSON object. Each kind of row has a builder that
 * turns the engine's structure into a record of named fields, and both writers call the same
 * builders, so a field added there reaches both outputs. The builders of events, bodies, sets and
 * candidates accept a null pointer and then give the field names without values, which planCsv
 * uses to set up its table. eventsOf and limitOf work as a pair, the second recognising an event
 * by its address.
 */
#include "cli/plan/plan_records.h"

#include <array>
#include <cmath>
#include <string_view>

#include "almanac/rise_set.h"
#include "cli/crossing_state.h"
#include "cli/json_writer.h"
#include "cli/position_record.h"
#include "cli/record_time.h"

namespace tabrelix::cli::plan {

namespace {

namespace engine = tabrelix::plan;
using Kind = engine::TwilightEvent::Kind;

// An empty time stays empty, so a missing instant does not turn into a date.
std::optional<std::string> timeText(const std::optional<almanac::UtcSeconds>& t) {
  if (!t) return std::nullopt;
  return recordUtc(*t);
}

// These words go into the CSV and JSON, where programs may rely on them; noteText in the report
// has the wording for people. A new note needs a case in both switches, or it comes out as an
// empty text.
const char* noteName(engine::BodyNote note) {
  switch (note) {
    case engine::BodyNote::none:
      return "";
    case engine::BodyNote::belowHorizon:
      return "belowHorizon";
    case engine::BodyNote::tooLow:
      return "tooLow";
    case engine::BodyNote::tooHigh:
      return "tooHigh";
    case engine::BodyNote::tooFaint:
      return "tooFaint";
    case engine::BodyNote::daylight:
      return "daylight";
  }
  return "";
}

// A twilight event; with no event, the record with nothing in it.
OutputRecord eventRecord(std::string_view name, const engine::TwilightEvent* e,
                         std::optional<double> sunAltitudeDeg) {
  // The time and the position are written only for the kind at. For the other kinds both stay
  // empty and the state word tells what happened.
  const bool at = e && e->kind == Kind::at;
  OutputRecord r;
  r.add("event", e ? std::optional<std::string>(std::string(name)) : std::nullopt);
  r.add("state", e ? std::optional<std::string>(crossingStateWord(e->kind)) : std::nullopt);
  r.add("sunAltitudeDeg", sunAltitudeDeg);
  r.add("timeUtc", timeText(at ? std::optional(e->atSec) : std::nullopt));
  r.group("position", positionRecord(at ? &e->position : nullptr), at);
  return r;
}

// The value is worked out before the call, so the test in here cannot guard a null pointer. That
// is why callers write b ? b->magnitude : 0; the 0 is dropped when has is false.
std::optional<double> maybe(bool has, double v) {
  return has ? std::optional(v) : std::nullopt;
}

// Body `i` of the sky, `order` its place in the order of taking; with none,
// the record with nothing in it.
OutputRecord bodyRecord(const engine::BodyView* b, std::optional<int> order) {
  OutputRecord r;
  r.add("order", order);
  r.add("body", b ? std::optional(b->name) : std::nullopt);
  r.add("magnitude", maybe(b, b ? b->magnitude : 0));
  r.add("hcDeg", maybe(b, b ? b->place.altitudeDeg : 0));
  r.add("znDeg", maybe(b, b ? b->place.azimuthDeg : 0));
  // Empty in two cases: there is no body, or the body has no preset.
  r.add("presetHsDeg", b ? b->presetHsDeg : std::nullopt);
  r.add("ghaDeg", maybe(b, b ? b->ghaDeg : 0));
  r.add("decDeg", maybe(b, b ? b->decDeg : 0));
  // A body that is listed but not proposed keeps its figures and carries the reason in note; for a
  // proposed one the note is empty.
  r.add("proposed", b ? std::optional(b->usable()) : std::nullopt);
  r.add("note", b && !b->usable() ? std::optional<std::string>(noteName(b->note)) : std::nullopt);
  r.add("illuminatedFraction", b ? b->illuminatedFraction : std::nullopt);
  return r;
}

// Set `s` of the plan, its rank among those of its size; with none, nothing.
OutputRecord setRecord(const engine::SightPlan& plan, const engine::RankedSet* s,
                       std::optional<int> rank) {
  OutputRecord r;
  r.add("setSize", s ? std::optional(static_cast<int>(s->size)) : std::nullopt);
  r.add("rank", rank);
  // Stays empty, not an empty text, when there is no set. Otherwise the names are joined with
  // semicolons, as in Vega; Deneb; Altair.
  std::optional<std::string> names;
  if (s) {
    names = std::string();
    for (std::size_t m = 0; m < s->size; ++m)
      *names += (m ? "; " : "") + engine::memberBody(plan, *s, m).name;
  }
  r.add("setBodies", names);
  OutputRecord ellipse;
  ellipse.add("semiMajorNm", maybe(s, s ? s->ellipse.semiMajorNm : 0));
  ellipse.add("semiMinorNm", maybe(s, s ? s->ellipse.semiMinorNm : 0));
  ellipse.add("majorAxisDeg", maybe(s, s ? s->ellipse.majorAxisDeg : 0));
  r.group("ellipse95", ellipse, s != nullptr);
  r.add("azimuthSpreadDeg", maybe(s, s ? s->azimuthSpreadDeg : 0));
  r.add("meanMagnitude", maybe(s, s ? s->meanMagnitude : 0));
  r.add("commonErrorShiftNm", maybe(s, s ? s->commonErrorShiftNm : 0));
  return r;
}

// A candidate holds an index into the sky's bodies, so a plan with candidates must also have a
// sky.
OutputRecord candidateRecord(const engine::SightPlan& plan, const engine::IdentifyCandidate* c,
                             std::optional<int> rank) {
  OutputRecord r;
  r.add("rank", rank);
  r.add("body", c ? std::optional(plan.sky->bodies[c->body].name) : std::nullopt);
  r.add("arcDeg", maybe(c, c ? c->arcDeg : 0));
  return r;
}

// The instant and place of the sky, and what the plan was asked.
OutputRecord skyRecord(const engine::SightPlan& plan, const PlanReportContext& c) {
  // Without a sky the time, position and Sun's altitude stay empty, while the settings the plan
  // was asked with and the number of bodies proposed are still written.
  const engine::SkyView* sky = plan.sky ? &*plan.sky : nullptr;
  OutputRecord r;
  r.add("timeUtc", timeText(sky ? std::optional(sky->atSec) : std::nullopt));
  r.group("position", positionRecord(sky ? &sky->position : nullptr), sky != nullptr);
  r.add("sunAltitudeDeg", maybe(sky, sky ? sky->sunAltitudeDeg : 0));
  r.add("heightOfEyeM", c.sextant.heightOfEyeM).add("indexErrorArcmin", c.sextant.indexErrorMin);
  r.add("temperatureC", c.sextant.temperatureC).add("pressureHpa", c.sextant.pressureHpa);
  r.add("sigmaNm", c.sigmaNm).add("faintestMagnitude", c.limits.faintestMagnitude);
  r.add("bodiesProposed", static_cast<int>(plan.usable));
  return r;
}

// The twilight's events in the order they come.
std::vector<std::pair<const char*, const engine::TwilightEvent*>> eventsOf(
    const engine::TwilightTimes& t) {
  // The pointers lead into t, so t has to outlive the list. The suggested start falls on the dark
  // side of civil twilight in the morning and on its light side in the evening, which is why the
  // two lists are not plain reversals.
  if (t.part == engine::TwilightPart::morning)
    return {{"nauticalTwilightBegins", &t.nautical},
            {"suggestedStart", &t.start},
            {"civilTwilightBegins", &t.civil},
            {"sunrise", &t.sun}};
  return {{"sunset", &t.sun},
          {"suggestedStart", &t.start},
          {"civilTwilightEnds", &t.civil},
          {"nauticalTwilightEnds", &t.nautical}};
}

// Events are told apart by address, not by content, so e must point into this same t. A copy of an
// event would match none of the three tests and get the limit of the suggested start.
double limitOf(const engine::TwilightTimes& t, const engine::TwilightEvent* e) {
  if (e == &t.sun) return t.sunriseLimitDeg;
  if (e == &t.civil) return almanac::civilTwilightDeg;
  if (e == &t.nautical) return almanac::nauticalTwilightDeg;
  return t.part == engine::TwilightPart::morning ? engine::morningStartSunDeg
                                                 : engine::eveningStartSunDeg;
}

// A body exactly on the horizon is shown. The report's table applies the same rule, so its row
// numbers agree with the order written here.
bool shown(const engine::BodyView& b, const PlanReportContext& c) {
  return c.all || b.place.altitudeDeg >= 0;
}

}  // namespace

std::string planCsv(const engine::SightPlan& plan, const PlanReportContext& context) {
  // The table is given a record of each kind at the start, so that its columns do not depend on
  // whether this plan has a twilight, sets or candidates.
  CsvTable table(CsvTable::Rows::ofKinds,
                 {skyRecord(plan, context), eventRecord({}, nullptr, std::nullopt),
                  bodyRecord(nullptr, std::nullopt), setRecord(plan, nullptr, std::nullopt),
                  candidateRecord(plan, nullptr, std::nullopt)});
  table.row("sky", skyRecord(plan, context));
  if (plan.twilight)
    for (const auto& [name, e] : eventsOf(*plan.twilight))
      table.row("event", eventRecord(name, e, limitOf(*plan.twilight, e)));
  if (plan.sky) {
    // Counts shown bodies only: if the second of three is left out, the others get 1 and 2.
    int order = 0;
    for (const auto& b : plan.sky->bodies)
      if (shown(b, context)) table.row("body", bodyRecord(&b, ++order));
    // Each inner list has its own ranking, so the rank starts again at 1.
    for (const auto& sets : plan.sets)
      for (std::size_t i = 0; i < sets.size(); ++i)
        table.row("set", setRecord(plan, &sets[i], static_cast<int>(i + 1)));
    for (std::size_t i = 0; i < plan.candidates.size(); ++i)
      table.row("candidate", candidateRecord(plan, &plan.candidates[i], static_cast<int>(i + 1)));
  }
  return table.text();
}

std::string planJson(const engine::SightPlan& plan, const PlanReportContext& context) {
  JsonWriter j;
  // The calls run in the order of the output, and each object or array begun has to be ended
  // before its parent. Without a twilight the key is still written, with null.
  j.beginObject().key("twilight");
  if (plan.twilight) {
    j.beginObject().key("part").value(
        plan.twilight->part == engine::TwilightPart::morning ? "morning" : "evening");
    j.key("events").beginArray();
    for (const auto& [name, e] : eventsOf(*plan.twilight))
      writeJsonObject(j, eventRecord(name, e, limitOf(*plan.twilight, e)));
    j.endArray().endObject();
  } else {
    j.null();
  }
  j.key("sky");
  writeJsonObject(j, skyRecord(plan, context));
  // The three arrays are opened and closed whatever the plan holds, so bodies, sets and candidates
  // are present as lists, empty when there is nothing to put in them.
  j.key("bodies").beginArray();
  if (plan.sky) {
    int order = 0;
    for (const auto& b : plan.sky->bodies)
      if (shown(b, context)) writeJsonObject(j, bodyRecord(&b, ++order));
  }
  j.endArray().key("sets").beginArray();
  for (const auto& sets : plan.sets)
    for (std::size_t i = 0; i < sets.size(); ++i)
      writeJsonObject(j, setRecord(plan, &sets[i], static_cast<int>(i + 1)));
  j.endArray().key("candidates").beginArray();
  for (std::size_t i = 0; i < plan.candidates.size(); ++i)
    writeJsonObject(j, candidateRecord(plan, &plan.candidates[i], static_cast<int>(i + 1)));
  j.endArray().endObject();
  return j.text();
}

}  // namespace tabrelix::cli::plan
