/*
 * Lays a worked plan out as plain text. planText joins the sections, each built by its own
 * function and ending in a blank line, and leaves out those the plan or the request has nothing
 * for. Rows are padded to fixed widths, so headings, rows and indents have to change together.
 * Event times and the time of the sky go through planTimeText, which adds zone time when a zone is
 * known; the sight window is given in UTC alone.
 */
#include "cli/plan/plan_report.h"

#include <cmath>
#include <string>

#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::plan {

namespace {

namespace engine = tabrelix::plan;

// The text of one twilight event; where the ship is then on a line of its
// own when it is moving.
std::string eventText(const engine::TwilightEvent& e, const PlanReportContext& c,
                      std::string_view limit) {
  using Kind = engine::TwilightEvent::Kind;
  // A moving ship gets a second line with the position, indented by 30: the 2 blanks and 28
  // columns of label that twilightText puts before the event, so the position stands under the
  // time. With no speed the place does not change between events and the line is left out.
  switch (e.kind) {
    case Kind::at:
      return planTimeText(e.atSec, c.zoneHours) +
             (c.speedKn > 0
                  ? "\n" + std::string(30, ' ') + "at " + latitudeText(e.position.latDeg) + " " +
                        longitudeText(e.position.lonDeg)
                  : std::string());
    case Kind::alwaysAbove:
      return "none: the Sun stays above " + std::string(limit) + " all day";
    case Kind::alwaysBelow:
      return "none: the Sun stays below " + std::string(limit) + " all day";
    case Kind::notThatDay:
      return "none on this day";
  }
  return {};
}

std::string twilightText(const engine::TwilightTimes& t, const PlanReportContext& c) {
  const bool morning = t.part == engine::TwilightPart::morning;
  std::string out = std::string(morning ? "Morning" : "Evening") + " twilight";
  // The date is made an instant so that the common formatter can be used, and the first 10
  // characters, such as 2026-06-21, are kept.
  if (c.localDate)
    out += " of " + almanac::formatUtcText(almanac::utcSecondsOf(*c.localDate)).substr(0, 10);
  if (c.speedKn > 0)
    out += ", the ship making " + fixed(c.speedKn, 1) + " kn on " + fixed(c.courseDeg, 0) + "°";
  if (c.zoneHours) out += ", zone " + almanac::zoneDescriptionText(*c.zoneHours);
  out += ":\n";
  const auto row = [&](std::string_view label, const engine::TwilightEvent& e,
                       std::string_view limit) {
    out += "  " + padRight(label, 28) + eventText(e, c, limit) + "\n";
  };
  // The label takes its angle from the engine's constants, while the limits passed to row below
  // are written out as words. A changed constant needs those words changed too.
  const std::string start =
      "Suggested start (Sun " +
      fixed(morning ? engine::morningStartSunDeg : engine::eveningStartSunDeg, 0) + "°)";
  // The rows follow the clock, in the same order that eventsOf gives the CSV and JSON.
  if (morning) {
    row("Nautical twilight begins", t.nautical, "-12°");
    row(start, t.start, morning ? "-10°" : "-4°");
    row("Civil twilight begins", t.civil, "-6°");
    row("Sunrise", t.sun, "the horizon");
  } else {
    row("Sunset", t.sun, "the horizon");
    row(start, t.start, "-4°");
    row("Civil twilight ends", t.civil, "-6°");
    row("Nautical twilight ends", t.nautical, "-12°");
  }
  if (t.hasWindow()) {
    // Nautical twilight comes before civil in the morning and after it in the evening, so min and
    // max put the ends in time order. Civil at 04:20:00 and nautical at 04:53:00 print as 04:20:00
    // to 04:53:00 UTC (33 min), from 1980 s / 60.
    const double from = std::min(t.civil.atSec, t.nautical.atSec);
    const double to = std::max(t.civil.atSec, t.nautical.atSec);
    out += "  " + padRight("Sight window", 28) + almanac::formatUtcText(from).substr(11, 8) +
           " to " + almanac::formatUtcText(to).substr(11) + " (" +
           std::to_string(static_cast<long>(std::lround((to - from) / 60))) + " min)\n";
  } else {
    // Light is tested first, and one limit is enough for it: a Sun that never sinks to -12° gives
    // no complete window even if it passes -6°. Dark means a Sun that stays under -6°. The last
    // text covers the remaining cases, such as an event that does not fall on this day.
    const bool light = t.nautical.kind == engine::TwilightEvent::Kind::alwaysAbove ||
                       t.civil.kind == engine::TwilightEvent::Kind::alwaysAbove;
    const bool dark = t.civil.kind == engine::TwilightEvent::Kind::alwaysBelow;
    out += "  No sight window: ";
    out += light  ? "the sky never grows dark enough for stars with a horizon (polar day or "
                    "white night); take the Sun, the Moon and Venus by day.\n"
           : dark ? "the Sun stays more than 6° below the horizon all day (polar night): "
                    "no horizon is lit for the sextant.\n"
                  : "the twilight does not come this way on this day.\n";
  }
  return out + "\n";
}

// The widths match the heading in skyText: 3 for the number, 14 for the name, then 5, 10, 7 and 10
// for the figures. The lit part and the note vary in length and so come last.
std::string bodyRow(std::size_t n, const engine::BodyView& b, const PlanReportContext& c) {
  std::string row = padLeft(std::to_string(n), 3) + "  " + padRight(b.name, 14);
  row += padLeft(fixed(b.magnitude, 1), 5) + "  ";
  row += padLeft(degreesMinutes(b.place.altitudeDeg, 1), 10) + "  ";
  row += padLeft(fixed(b.place.azimuthDeg, 1) + "°", 7) + "  ";
  // The dash keeps the column in place for a body without a preset.
  row += padLeft(b.presetHsDeg ? degreesMinutes(*b.presetHsDeg, 1) : "-", 10);
  // The fraction is rounded to a whole percentage: 0.634 gives 63% lit.
  if (b.illuminatedFraction)
    row += "  " + std::to_string(std::lround(*b.illuminatedFraction * 100)) + "% lit, " +
           (b.waxing ? "waxing" : "waning");
  if (!b.usable()) row += "  " + noteText(b.note, c.limits);
  return row + "\n";
}

// Reads plan.sky directly, so it may be called only for a plan that has one; planText tests that
// first.
std::string skyText(const engine::SightPlan& plan, const PlanReportContext& c) {
  const engine::SkyView& sky = *plan.sky;
  std::string out = "The sky at " + planTimeText(sky.atSec, c.zoneHours) + "\nfrom " +
                    latitudeText(sky.position.latDeg) + " " + longitudeText(sky.position.lonDeg) +
                    ", the Sun's Hc " + degreesMinutes(sky.sunAltitudeDeg, 1) + ".\n";
  out += wrapped("Preset Hs for a height of eye of " + fixed(c.sextant.heightOfEyeM, 1) +
                     " m, index error " + fixed(c.sextant.indexErrorMin, 1) + "', " +
                     fixed(c.sextant.temperatureC, 0) + " °C, " + fixed(c.sextant.pressureHpa, 0) +
                     " hPa, the Sun and the Moon by the " +
                     (c.sextant.limb == tabrelix::ship::Limb::lower   ? "lower limb"
                      : c.sextant.limb == tabrelix::ship::Limb::upper ? "upper limb"
                                                                      : "centre") +
                     ".",
                 80, 0) +
         "\n";
  out += "  #  Body            Mag          Hc       Zn   Preset Hs  Note\n";
  std::size_t n = 0, below = 0;
  for (const engine::BodyView& b : sky.bodies) {
    // Bodies left out are counted but take no number, so the numbers in the table run without
    // gaps. With --all the count stays 0 and the remark below the table disappears.
    if (b.place.altitudeDeg < 0 && !c.all) {
      ++below;
      continue;
    }
    out += bodyRow(++n, b, c);
  }
  if (below > 0)
    out += "\n" + std::to_string(below) +
           " bodies below the horizon are not shown (--all shows them).\n";
  out += wrapped(
      "Listed in the order to take them: the sky away from the Sun first, brighter bodies "
      "before fainter. Too low: under " +
          fixed(c.limits.lowestDeg, 0) + "° the refraction is uncertain; too high: over " +
          fixed(c.limits.highestDeg, 0) +
          "° the azimuth is hard to hold. Altitudes change by up to 15' a minute: the presets "
          "hold for the time above (--at gives another).",
      80, 0);
  return out + "\n";
}

std::string setsText(const engine::SightPlan& plan, const PlanReportContext& c) {
  std::string out =
      "Best sets, ranked by the 95 % ellipse of the least-squares fix from the\n"
      "azimuths alone (a line's standard error " +
      fixed(c.sigmaNm, 1) + " NM), then by brightness:\n";
  // The smallest set has three bodies, so with fewer there is nothing to rank and the table is
  // replaced by the count.
  if (plan.usable < 3) {
    return out + "  fewer than 3 bodies are proposed for a fix (" + std::to_string(plan.usable) +
           "): no set.\n\n";
  }
  // When fewer bodies were combined than proposed, the reader is told, since a proposed body may
  // then be missing from the sets for that reason alone.
  if (plan.usable > plan.combined.size())
    out += "  (the " + std::to_string(plan.combined.size()) + " brightest of " +
           std::to_string(plan.usable) + " bodies proposed are combined)\n";
  out += "    Size  #  Ellipse NM   Axis   Spread    Mag    Common\n";
  // One list for each set size, with the rank starting again at 1 in each.
  for (std::size_t k = 0; k < plan.sets.size(); ++k) {
    for (std::size_t r = 0; r < plan.sets[k].size(); ++r) {
      const engine::RankedSet& s = plan.sets[k][r];
      std::string names;
      for (std::size_t m = 0; m < s.size; ++m)
        names += (m ? ", " : "") + engine::memberBody(plan, s, m).name;
      out +=
          padLeft(std::to_string(s.size), 8) + padLeft(std::to_string(r + 1), 3) + "  " +
          padLeft(fixed(s.ellipse.semiMajorNm, 1) + " × " + fixed(s.ellipse.semiMinorNm, 1), 11) +
          padLeft(fixed(s.ellipse.majorAxisDeg, 0) + "°", 7) +
          padLeft(fixed(s.azimuthSpreadDeg, 0) + "°", 9) + padLeft(fixed(s.meanMagnitude, 1), 7) +
          padLeft(fixed(s.commonErrorShiftNm, 1), 10) + "\n";
      // The names get a line of their own that starts under the ellipse: 8 for the size, 3 for the
      // rank and 2 blanks make 13, and 13 + 67 fills 80 columns.
      out += std::string(13, ' ') + wrapped(names, 67, 13);
    }
  }
  out +=
      "(Ellipse: its semi-axes, the major one along Axis; Spread: of the azimuths;\n"
      "Common: how far the fix moves when every line is out by the same 1 NM.)\n";
  return out + "\n";
}

// Needs both c.identify and plan.sky; planText calls it only when the two are there.
std::string identifyText(const engine::SightPlan& plan, const PlanReportContext& c) {
  const auto& q = *c.identify;
  std::string out = "The body at " + std::string(q.altitudeIsHs ? "Hs " : "Ho ") +
                    degreesMinutes(q.altitudeDeg, 1) + ", bearing " + fixed(q.bearingDeg, 0) +
                    "°, is most likely:\n";
  for (const auto& cand : plan.candidates) {
    const engine::BodyView& b = plan.sky->bodies[cand.body];
    // Shows the altitude of the same sort as the one observed, so the two can be compared: the
    // preset Hs beside an Hs, Hc beside an Ho. A body without a preset falls back to Hc.
    out += "  " + padRight(b.name, 14) + padLeft(fixed(cand.arcDeg, 1), 6) + "° away   (" +
           (q.altitudeIsHs && b.presetHsDeg ? "Hs " + degreesMinutes(*b.presetHsDeg, 1)
                                            : "Hc " + degreesMinutes(b.place.altitudeDeg, 1)) +
           ", Zn " + fixed(b.place.azimuthDeg, 1) + "°, mag " + fixed(b.magnitude, 1) + ")\n";
  }
  // Judging by the first candidate relies on the list being ordered nearest first. The test for an
  // empty list has to precede front(), which needs an element. An arc of exactly 5° brings no
  // warning.
  if (!plan.candidates.empty() && plan.candidates.front().arcDeg > 5)
    out += "  No body lies within 5° of it: check the time, the DR and the bearing.\n";
  return out + "\n";
}

}  // namespace

// With a zone of +10, 2026-06-22 04:22:30 UTC is 18:22:30 on the 21st, so the date is written too;
// 22:00:00 UTC is 12:00:00 on the same date and only the clock is added. The cuts depend on the
// formatter's fixed layout, the date in characters 0 to 9 and the clock in 11 to 18.
std::string planTimeText(almanac::UtcSeconds t, const std::optional<double>& zoneHours) {
  std::string text = almanac::formatUtcText(t);
  if (!zoneHours) return text;
  // "2026-06-22 04:22:30 UTC" read as zone time: its clock, and its date
  // too where that is not the UTC date (near the date line, or a ship
  // keeping the other side's date).
  const std::string zoned = almanac::formatUtcText(t - *zoneHours * 3600.0);
  if (zoned.substr(0, 10) != text.substr(0, 10)) return text + "  " + zoned.substr(0, 19) + " ZT";
  return text + "  " + zoned.substr(11, 8) + " ZT";
}

// Quotes the limits passed in, so a faintest magnitude of 3 reads as fainter than 3.0. No note
// gives an empty text, as does a value outside the enumeration.
std::string noteText(engine::BodyNote note, const engine::PlanLimits& limits) {
  switch (note) {
    case engine::BodyNote::none:
      return {};
    case engine::BodyNote::belowHorizon:
      return "below the horizon";
    case engine::BodyNote::tooLow:
      return "too low (under " + fixed(limits.lowestDeg, 0) + "°)";
    case engine::BodyNote::tooHigh:
      return "too high (over " + fixed(limits.highestDeg, 0) + "°)";
    case engine::BodyNote::tooFaint:
      return "fainter than " + fixed(limits.faintestMagnitude, 1);
    case engine::BodyNote::daylight:
      return "not seen in daylight";
  }
  return {};
}

std::string planText(const engine::SightPlan& plan, const PlanReportContext& context) {
  std::string out;
  if (plan.twilight) out += twilightText(*plan.twilight, context);
  // Without a sky the twilight is the whole report, since the sections below read plan.sky. With
  // one, the blank lines that close the last section are cut at the end, leaving a single newline.
  if (!plan.sky) return out;
  if (context.identify) out += identifyText(plan, context);
  out += skyText(plan, context);
  out += setsText(plan, context);
  while (out.size() >= 2 && out.ends_with("\n\n")) out.pop_back();
  return out;
}

}  // namespace tabrelix::cli::plan
