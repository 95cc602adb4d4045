/*
 * Renders the Sun and Moon events of one place on one zone day as text, CSV or JSON. namedEvents
 * sets the list and its order for all three forms. CSV and JSON are both built from placeRecord
 * and eventRecord, so their fields agree, while textReport writes its own lines. Each event is
 * held in UTC, and zone time is worked out from it only when it is written.
 */
#include "cli/almanac/place_phenomena_report.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/json_writer.h"
#include "cli/output_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::almanac {

namespace {

using tabrelix::almanac::DayEvent;
using tabrelix::almanac::PlaceEvent;
using tabrelix::almanac::PlacePhenomena;

// One phenomenon with its body and its name in the records.
struct NamedPlaceEvent {
  const char* body;
  const char* event;  // as the daily page's records name it
  const char* label;  // for the text
  // Points into the PlacePhenomena given to namedEvents, which must outlive this entry.
  const PlaceEvent* at;
  // Only the text uses it, to choose the words for a Sun that stays above the limit.
  bool twilight;
};

// Gives eight entries on any day. An event that does not happen keeps its entry, and its kind
// tells why.
std::vector<NamedPlaceEvent> namedEvents(const PlacePhenomena& p) {
  return {{"Sun", "nauticalTwilightBegins", "Nautical twilight begins", &p.nauticalTwilightBegins,
           true},
          {"Sun", "civilTwilightBegins", "Civil twilight begins", &p.civilTwilightBegins, true},
          {"Sun", "sunrise", "Sunrise", &p.sunrise, false},
          {"Sun", "sunset", "Sunset", &p.sunset, false},
          {"Sun", "civilTwilightEnds", "Civil twilight ends", &p.civilTwilightEnds, true},
          {"Sun", "nauticalTwilightEnds", "Nautical twilight ends", &p.nauticalTwilightEnds, true},
          {"Moon", "moonrise", "Moonrise", &p.moonrise, false},
          {"Moon", "moonset", "Moonset", &p.moonset, false}};
}

// The state of an event in the records, as the daily page's records name it.
const char* stateWord(const PlaceEvent& e) {
  // Takes no account of twilight: a reader of the records has the event's name beside the state.
  switch (e.kind) {
    case DayEvent::Kind::allAbove:
      return "alwaysAbove";
    case DayEvent::Kind::allBelow:
      return "alwaysBelow";
    case DayEvent::Kind::none:
      return "notThisDay";
    case DayEvent::Kind::at:
      break;
  }
  return "at";
}

// In words, for the text: an event that does not happen in the zone day.
const char* stateOf(const PlaceEvent& e, bool twilight) {
  // textReport calls this only for events without a time. Twilight whose Sun stays above the limit
  // lasts "all night", while for rise and set the same kind means "above all day".
  switch (e.kind) {
    case DayEvent::Kind::allAbove:
      return twilight ? "all night" : "above all day";
    case DayEvent::Kind::allBelow:
      return "below all day";
    case DayEvent::Kind::none:
      return "not this day";
    case DayEvent::Kind::at:
      break;
  }
  return "at";
}

// The time to the minute, "2026-06-21 19:42", rounded once.
std::string minuteText(tabrelix::almanac::UtcSeconds sec) {
  // Rounds before the text is cut, so that the carry reaches the hour and the date: 23:59:45
  // becomes 00:00 of the next day. Cutting alone would drop the seconds and show 23:59.
  const double rounded = std::round(sec / 60.0) * 60.0;
  return tabrelix::almanac::formatUtcText(rounded).substr(0, 16);
}

std::string textReport(const PlacePhenomena& p, bool zoneGiven) {
  std::string out =
      "Rising and setting at " + latitudeText(p.latitudeDeg) + " " + longitudeText(p.longitudeDeg) +
      " on " +
      tabrelix::almanac::formatUtcText(tabrelix::almanac::utcSecondsOf(p.zoneDate)).substr(0, 10) +
      " by zone time\n";
  out += "Zone " + tabrelix::almanac::zoneDescriptionText(p.zoneHours) +
         (zoneGiven ? "" : " (the longitude's nautical zone; --zone for another)") +
         ": ZT + ZD = UT\n\n";
  out += padRight("", 26) + padRight("UTC", 20) + "ZT\n";
  for (const NamedPlaceEvent& e : namedEvents(p)) {
    out += padRight(e.label, 26);
    if (e.at->kind == DayEvent::Kind::at) {
      // ZT = UT - ZD. With a zone of +9, 04:42 UTC on 22 June is 19:42 on 21 June by zone time.
      const tabrelix::almanac::UtcSeconds zt = e.at->atSec - p.zoneHours * 3600.0;
      // Position 11 follows "YYYY-MM-DD ", so zone time is shown without a date. The heading
      // already names the zone day, while the UTC column needs its own date because it may differ.
      out += padRight(minuteText(e.at->atSec), 20) + minuteText(zt).substr(11) + "\n";
    } else {
      out += std::string(stateOf(*e.at, e.twilight)) + "\n";
    }
  }
  return out;
}

// The place's own fields.
OutputRecord placeRecord(const PlacePhenomena& p, bool zoneGiven) {
  OutputRecord r;
  r.add("date",
        tabrelix::almanac::formatUtcText(tabrelix::almanac::utcSecondsOf(p.zoneDate)).substr(0, 10))
      .add("latDeg", p.latitudeDeg)
      .add("lonDeg", p.longitudeDeg)
      .add("zoneDescriptionH", p.zoneHours)
      .add("zoneFromLongitude", !zoneGiven);
  return r;
}

// One phenomenon: its body, its name, its state, UTC and zone time (with the
// zone's offset).
OutputRecord eventRecord(const PlacePhenomena& p, const NamedPlaceEvent& e) {
  OutputRecord r;
  r.add("body", e.body).add("event", e.event).add("state", stateWord(*e.at));
  if (e.at->kind == DayEvent::Kind::at) {
    r.add("timeUtc", recordUtc(e.at->atSec))
        .add("timeZt", recordZoneTime(e.at->atSec, p.zoneHours));
  } else {
    // Both names are kept without a value, so a record has the same five fields in the same order
    // whether the event happens or not.
    r.none("timeUtc").none("timeZt");
  }
  return r;
}

}  // namespace

std::string placePhenomenaReport(const PlacePhenomena& place, OutputFormat format, bool zoneGiven) {
  const auto events = namedEvents(place);
  switch (format) {
    case OutputFormat::csv: {
      // The table is given one record of each kind before its rows. Any event would do for the
      // second, since eventRecord names the same fields for all; events[0] exists because the list
      // is never empty.
      CsvTable table(CsvTable::Rows::ofKinds,
                     {placeRecord(place, zoneGiven), eventRecord(place, events[0])});
      table.row("place", placeRecord(place, zoneGiven));
      for (const NamedPlaceEvent& e : events) table.row("phenomenon", eventRecord(place, e));
      return table.text();
    }
    case OutputFormat::json: {
      JsonWriter json;
      json.beginObject();
      // The place's fields become members of the outer object itself, beside "phenomena", so no
      // field of placeRecord may take that name.
      writeJsonMembers(json, placeRecord(place, zoneGiven));
      json.key("phenomena").beginArray();
      for (const NamedPlaceEvent& e : events) writeJsonObject(json, eventRecord(place, e));
      json.endArray().endObject();
      return json.text();
    }
    case OutputFormat::text:
      break;
  }
  return textReport(place, zoneGiven);
}

}  // namespace tabrelix::cli::almanac
