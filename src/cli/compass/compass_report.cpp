#include "cli/compass/compass_report.h"

#include <cmath>

#include "cli/output_record.h"
#include "cli/position_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"

namespace tabrelix::cli::compass {

namespace {

namespace engine = tabrelix::almanac;

// A bearing to a tenth of a degree, three figures before the point: "052.3°".
std::string bearing1(double deg) {
  double d = std::round(normalizedDeg(deg) * 10.0) / 10.0;
  if (d >= 360.0) d -= 360.0;
  std::string s = fixed(d, 1);
  while (s.size() < 5) s = "0" + s;
  return s + "°";
}

std::string withCompassRule(double errorDeg) {
  if (std::round(errorDeg * 10.0) == 0) return eastWest(errorDeg);
  return eastWest(errorDeg) +
         (errorDeg > 0 ? " (compass least, error east)" : " (compass best, error west)");
}

std::string table(const std::string& text) {
  return text;
}

void addError(OutputRecord& r, const daysights::CompassError& e,
              const std::optional<double>& variation) {
  r.add("errorDeg", e.errorDeg).add("variationDeg", variation).add("deviationDeg", e.deviationDeg);
}

std::string written(const OutputRecord& record, OutputFormat format) {
  if (format == OutputFormat::csv) {
    CsvTable t(CsvTable::Rows::ofOneKind, {record});
    t.row(record);
    return t.text();
  }
  JsonWriter json;
  writeJsonObject(json, record);
  return json.text();
}

OutputRecord momentRecord(const daysights::AmplitudeMoment& m) {
  OutputRecord r;
  r.add("timeUtc", recordUtc(m.moment.atSec))
      .group("dr", positionRecord(m.moment.position))
      .add("hcDeg", m.altitudeDeg)
      .add("znDeg", m.azimuthDeg)
      .add("amplitudeDeg", m.amplitudeDeg);
  return r;
}

std::string amplitudeText(double amplitudeDeg, daysights::HorizonEvent event) {
  return std::string(event == daysights::HorizonEvent::rising ? "E " : "W ") +
         fixed(std::fabs(amplitudeDeg), 1) + "° " + (amplitudeDeg >= 0 ? "N" : "S");
}

// The observation record of a swing, the card's figures at its heading beside it.
OutputRecord swingRecord(const daysights::SwingObservation& o,
                         const daysights::FittedObservation* fitted) {
  OutputRecord r;
  r.add("line", o.logged.line)
      .add("body", o.logged.body)
      .add("timeUtc", recordUtc(o.logged.timeSec))
      .add("headDeg", o.logged.headingDeg)
      .add("compassDeg", o.logged.compassBearingDeg)
      .add("znDeg", o.trueAzimuthDeg)
      .add("hcDeg", o.altitudeDeg);
  addError(r, o.error, o.logged.variationDeg);
  r.add("fittedDeviationDeg", fitted ? std::optional<double>(fitted->fittedDeg) : std::nullopt)
      .add("residualDeg", fitted ? std::optional<double>(fitted->residualDeg) : std::nullopt)
      .add("outlier", fitted ? std::optional<bool>(fitted->outlier) : std::nullopt);
  return r;
}

OutputRecord coefficientRecord(char name, double value, double standardError) {
  OutputRecord r;
  r.add("coefficient", std::string(1, name))
      .add("valueDeg", value)
      .add("standardErrorDeg", standardError);
  return r;
}

OutputRecord cardRecord(double head, double deviation) {
  OutputRecord r;
  r.add("headDeg", head).add("deviationDeg", deviation);
  return r;
}

constexpr const char* coefficientNames = "ABCDE";

std::string swingText(const CompassRequest& request, const daysights::CompassSwing& swing) {
  const auto* card = swing.card ? &*swing.card : nullptr;
  std::string s = "Compass swing of " + request.logPath + ": " +
                  std::to_string(swing.observations.size()) + " bearings";
  if (!swing.observations.empty()) {
    const std::string first = engine::formatUtcText(swing.observations.front().logged.timeSec);
    s += "\nfrom " + first;
  }
  s += "\n\nLine  Time      Body        Head    Compass  True     Error    Dev.     Resid.\n";
  for (std::size_t i = 0; i < swing.observations.size(); ++i) {
    const auto& o = swing.observations[i];
    const std::string time = engine::formatUtcText(o.logged.timeSec).substr(11, 8);
    std::string row = padLeft(std::to_string(o.logged.line), 4) + "  " + time + "  ";
    const std::string body = o.logged.body.substr(0, 10);
    row += body + std::string(12 - body.size(), ' ');
    row += bearing1(o.logged.headingDeg) + "  " + bearing1(o.logged.compassBearingDeg) + "   " +
           bearing1(o.trueAzimuthDeg) + "  " + padLeft(eastWest(o.error.errorDeg), 7) + "  " +
           padLeft(o.error.deviationDeg ? eastWest(*o.error.deviationDeg) : "-", 7);
    if (card) {
      const auto& f = card->observations[i];
      row += "  " + padLeft(fixed(f.residualDeg, 1, true), 5) + (f.outlier ? " *" : "");
    }
    s += row + "\n";
  }
  if (!card) return s + "\n" + swing.card.reason() + "\n";
  s += "\nDeviation card: A + B sin h + C cos h + D sin 2h + E cos 2h, h the compass head\n";
  for (int i = 0; i < 5; ++i)
    s += std::string("  ") + coefficientNames[i] + " " +
         padLeft(fixed(card->coefficientsDeg[i], 2, true), 6) + "° ± " +
         fixed(card->standardErrorsDeg[i], 2) + "°\n";
  s += "  one bearing's standard error " + fixed(card->residualStandardErrorDeg, 2) + "°\n";
  int outliers = 0;
  for (const auto& f : card->observations) outliers += f.outlier;
  if (outliers > 0)
    s += "  * " + std::string(outliers > 1 ? "these stand" : "this stands") + " out by more than " +
         fixed(daysights::outlierStandardErrors, 0) + " standard errors of the others: take " +
         (outliers > 1 ? "them" : "it") + " again\n";
  s += "\nCompass head  Deviation   Compass head  Deviation   Compass head  Deviation\n";
  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int col = 0; col < 3; ++col) {
      const double head = (col * 8 + row) * 15.0;
      line += "    " + bearing1(head).substr(0, 3) + "°    " +
              padLeft(eastWest(card->deviationAt(head)), 9) + (col < 2 ? "   " : "");
    }
    s += line + "\n";
  }
  return s;
}

}  // namespace

std::string eastWest(double deg) {
  const double tenths = std::round(std::fabs(deg) * 10.0);
  if (tenths == 0) return "0.0°";
  return fixed(tenths / 10.0, 1) + "° " + (deg > 0 ? "E" : "W");
}

std::string observationReport(const CompassRequest& request, const daysights::BodyAzimuth& a) {
  const auto e = daysights::compassError(a.azimuthDeg, *request.bearingDeg, request.variationDeg);
  if (request.format != OutputFormat::text) {
    OutputRecord r;
    r.add("body", std::string(engine::bodyName(request.body)))
        .add("timeUtc", recordUtc(a.atSec))
        .group("dr", positionRecord(a.dr))
        .add("ghaDeg", a.ghaDeg)
        .add("decDeg", a.decDeg)
        .add("hcDeg", a.altitudeDeg)
        .add("znDeg", a.azimuthDeg)
        .add("tableZnDeg", a.form.reduction.azimuth.zn)
        .group("ap",
               positionRecord({a.form.reduction.position.apLat, a.form.reduction.position.apLon}))
        .add("compassDeg", *request.bearingDeg)
        .add("headDeg", request.headingDeg);
    addError(r, e, request.variationDeg);
    return written(r, request.format);
  }
  const auto& p = a.form.reduction.position;
  const auto& z = a.form.reduction.azimuth;
  std::string s = "Compass check: " + std::string(engine::bodyName(request.body)) + " at " +
                  engine::formatUtcText(a.atSec) + " from " + latitudeText(a.dr.latDeg) + " " +
                  longitudeText(a.dr.lonDeg) + "\n\n";
  s += "True azimuth     Zn " + bearing1(a.azimuthDeg) + " exact (altitude " +
       degreesMinutes(a.altitudeDeg) + ")\n";
  s += "By the tables    Zn " + bearing1(z.zn) + " from the AP " + latitudeText(p.apLat, 0) + " " +
       longitudeText(p.apLon) + ", Z " + std::string(1, z.zName) + " " + fixed(z.zAngle, 1) + "° " +
       std::string(1, z.zSide) + "\n";
  s += "Compass bearing  " + bearing1(*request.bearingDeg) + "\n";
  s += "Compass error    " + withCompassRule(e.errorDeg) + "\n";
  if (request.variationDeg) {
    s += "Variation        " + eastWest(*request.variationDeg) + "\n";
    s += "Deviation        " + eastWest(*e.deviationDeg) +
         (request.headingDeg ? " on the compass head " + bearing1(*request.headingDeg) : "") + "\n";
  }
  return table(s);
}

std::string amplitudeReport(const CompassRequest& request, const daysights::Amplitude& a) {
  const bool rising = a.event == daysights::HorizonEvent::rising;
  std::optional<daysights::CompassError> e;
  if (request.bearingDeg)
    e = daysights::compassError(a.visible.azimuthDeg, *request.bearingDeg, request.variationDeg);
  if (request.format != OutputFormat::text) {
    OutputRecord r;
    r.add("event", rising ? "sunrise" : "sunset")
        .add("date", engine::formatUtc(request.date).substr(0, 10))
        .add("decDeg", a.declinationDeg)
        .group("theoretical", momentRecord(a.theoretical))
        .group("visible", momentRecord(a.visible))
        .add("visibleHsDeg", a.visibleHsDeg)
        .add("heightOfEyeM", request.sextant.heightOfEyeM)
        .add("compassDeg", request.bearingDeg)
        .add("errorDeg", e ? std::optional<double>(e->errorDeg) : std::nullopt)
        .add("variationDeg", request.variationDeg)
        .add("deviationDeg", e ? e->deviationDeg : std::nullopt);
    return written(r, request.format);
  }
  const auto& t = request.track;
  std::string s = std::string("Amplitude of the Sun ") + (rising ? "rising" : "setting") + ", " +
                  engine::formatUtc(request.date).substr(0, 10) + ", at the DR " +
                  latitudeText(t.dr.latDeg) + " " + longitudeText(t.dr.lonDeg) + "\nof " +
                  engine::formatUtcText(t.drTimeSec);
  if (t.speedKn > 0)
    s += ", run " + bearingText(t.courseDeg) + " at " + fixed(t.speedKn, 1) + " kn";
  s += "\n\nDeclination  " + declinationText(a.declinationDeg) + "\n";
  const auto moment = [&](const char* what, const daysights::AmplitudeMoment& m) {
    return std::string(what) + engine::formatUtcText(m.moment.atSec) + "  Zn " +
           bearing1(m.azimuthDeg) + "  amplitude " + amplitudeText(m.amplitudeDeg, a.event) +
           "\n             at " + latitudeText(m.moment.position.latDeg) + " " +
           longitudeText(m.moment.position.lonDeg) + ", the centre at " +
           degreesMinutes(m.altitudeDeg) + "\n";
  };
  s += moment("Theoretical  ", a.theoretical);
  s += "             (the centre on the celestial horizon)\n";
  s += moment("Visible      ", a.visible);
  s += "             (the lower limb " + degreesMinutes(a.visibleHsDeg) +
       " above the visible horizon, eye " + fixed(request.sextant.heightOfEyeM, 1) + " m)\n";
  if (e) {
    s += "Compass bearing  " + bearing1(*request.bearingDeg) + " at the visible moment\n";
    s += "Compass error    " + withCompassRule(e->errorDeg) + "\n";
    if (e->deviationDeg)
      s += "Variation        " + eastWest(*request.variationDeg) + "\nDeviation        " +
           eastWest(*e->deviationDeg) + "\n";
  }
  return s;
}

std::string swingReport(const CompassRequest& request, const daysights::CompassSwing& swing) {
  const auto* card = swing.card ? &*swing.card : nullptr;
  if (request.format == OutputFormat::text) return swingText(request, swing);
  std::vector<OutputRecord> observations;
  for (std::size_t i = 0; i < swing.observations.size(); ++i)
    observations.push_back(
        swingRecord(swing.observations[i], card ? &card->observations[i] : nullptr));
  std::vector<OutputRecord> coefficients, rows;
  if (card) {
    for (int i = 0; i < 5; ++i)
      coefficients.push_back(coefficientRecord(coefficientNames[i], card->coefficientsDeg[i],
                                               card->standardErrorsDeg[i]));
    for (int h = 0; h < 360; h += 15) rows.push_back(cardRecord(h, card->deviationAt(h)));
  }
  if (request.format == OutputFormat::csv) {
    daysights::SwingObservation none;
    CsvTable t(CsvTable::Rows::ofKinds,
               {swingRecord(none, nullptr), coefficientRecord('A', 0, 0), cardRecord(0, 0)});
    for (const auto& r : observations) t.row("observation", r);
    for (const auto& r : coefficients) t.row("coefficient", r);
    for (const auto& r : rows) t.row("card", r);
    return t.text();
  }
  JsonWriter json;
  json.beginObject().key("observations").beginArray();
  for (const auto& r : observations) writeJsonObject(json, r);
  json.endArray().key("coefficients").beginArray();
  for (const auto& r : coefficients) writeJsonObject(json, r);
  json.endArray().key("card").beginArray();
  for (const auto& r : rows) writeJsonObject(json, r);
  json.endArray().key("residualStandardErrorDeg");
  if (card)
    json.value(card->residualStandardErrorDeg);
  else
    json.null();
  json.key("cardFault");
  if (card)
    json.null();
  else
    json.value(swing.card.reason());
  json.endObject();
  return json.text();
}

}  // namespace tabrelix::cli::compass
