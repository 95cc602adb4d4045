#pragma once

#include <string_view>

// The one vocabulary of every companion's CSV and JSON: the units a name ends
// in, every name a field, group or array may have, and every word a field of
// enumerated values may hold. A record's field is named from this list
// (`FieldName` refuses, when the program is compiled, a name that is not in
// it), and the `cli.output_vocabulary` test holds every key, column and word
// the companions write to it. A new field is one line in kNames, with its
// unit or kind and what it means to a reader; a new word one line in kWords.
//
// A name is camelCase in JSON and snake_case in CSV ("hsDeg", "hs_deg"), its
// unit last; a name without a unit says what it holds by its kind. A word is
// camelCase in both formats ("lineOnly", "civilTwilightEnds"), one spelling
// for one thing in every companion.
namespace tabrelix::cli::vocabulary {

// A unit, the suffix that ends a name measured in it.
struct Unit {
  std::string_view suffix;
  std::string_view meaning;
};

// vocabulary units: begin
inline constexpr Unit kUnits[] = {
    {"Deg", "degrees; a latitude north positive, a longitude east positive"},
    {"Arcmin", "minutes of arc"},
    {"ArcminPerHour", "minutes of arc per hour"},
    {"ArcminPerMin", "minutes of arc per minute of time"},
    {"Nm", "nautical miles; an intercept toward the body positive"},
    {"Kn", "knots"},
    {"M", "metres"},
    {"Hpa", "hectopascals"},
    {"C", "degrees Celsius"},
    {"S", "seconds of time"},
    {"H", "hours; a zone description west positive (ZT + ZD = UT)"},
    {"Au", "astronomical units"},
    {"Days", "days"},
    {"Utc", "an instant in UTC: ISO 8601 to the whole second with Z"},
    {"Zt", "the zone time of an instant: ISO 8601 to the whole second with its offset"},
};
// vocabulary units: end

// What a name without a unit holds.
//   text   words from outside or a sentence (a body's name, a reason)
//   word   one of the words kWords lists for it
//   date   a date, YYYY-MM-DD
//   clock  a date and time as read on the clock a log names, to the whole second
//   count  a whole number (a line of the log, a rank, a year)
//   flag   true or false
//   number a figure without a unit (a magnitude, a fraction)
//   group  an object in JSON, columns named after it in CSV
//   list   an array in JSON; in CSV, where it has a column, its items in one cell
struct Name {
  std::string_view name;
  std::string_view unitOrKind;  // a suffix of kUnits, or one of the kinds above
  std::string_view meaning;
};

// vocabulary names: begin
inline constexpr Name kNames[] = {
    // The kind of a CSV row, and the objects and arrays of JSON.
    {"record", "word", "the kind of a CSV row (or of a figure of the Polaris tables)"},
    {"bodies", "list", "the bodies, one object each"},
    {"hourly", "list", "the daily page's hourly rows"},
    {"stars", "list", "the daily page's stars"},
    {"meridianPassages", "list", "the daily page's meridian passages"},
    {"equationOfTime", "list", "the daily page's equation of time at 00h and 12h"},
    {"days", "list", "the voyage's daily pages, one object each"},
    {"phenomena", "list", "rising, setting and twilight"},
    {"changes", "list", "the log's changes of course or speed"},
    {"sights", "list", "every sight of the log, used or not"},
    {"fix", "group", "the fix"},
    {"twilight", "group", "the twilight of the plan"},
    {"events", "list", "the twilight's events in the order they come"},
    {"sky", "group", "the instant and place of the plan's sky"},
    {"sets", "list", "the best sets of bodies"},
    {"candidates", "list", "the bodies an unknown one may be"},
    {"observations", "list", "the compass log's bearings"},
    {"coefficients", "list", "the deviation's coefficients A to E"},
    {"card", "list", "the deviation card every 15 degrees of the head"},
    {"figures", "list", "the figures of the Polaris tables"},
    {"aliases", "list", "the other names a body is known by"},
    // Groups.
    {"dr", "group", "the dead-reckoning position (and in fix's JSON, the logged DR)"},
    {"ap", "group", "the assumed position"},
    {"apAtFixTime", "group", "the AP moved with the ship to the fix's time"},
    {"drAtFixTime", "group", "the DR at the fix's time"},
    {"position", "group", "the position found or asked"},
    {"nearestPointToDr", "group", "a single line's point nearest the DR"},
    {"ellipse95", "group", "the 95 % error ellipse"},
    {"theoretical", "group", "the Sun's centre on the celestial horizon"},
    {"visible", "group", "the Sun's lower limb above the visible horizon"},
    // Places, times and the ship.
    {"latDeg", "Deg", "latitude"},
    {"lonDeg", "Deg", "longitude"},
    {"timeUtc", "Utc", "the instant of the row"},
    {"timeZt", "Zt", "the instant of the row in zone time"},
    {"passageUtc", "Utc", "the meridian passage"},
    {"passageZt", "Zt", "the meridian passage in zone time"},
    {"greatestAltitudeUtc", "Utc", "the greatest altitude at the moving ship"},
    {"greatestAfterPassageS", "S", "the greatest altitude's time after the passage"},
    {"greatestAltitudeDeg", "Deg", "the greatest altitude (Ho) at the moving ship"},
    {"greatestHigherArcmin", "Arcmin", "how much the greatest altitude is above the passage's"},
    {"greatestBeyondSearch", "flag",
     "the Sun still rising half a day from the passage: no greatest altitude"},
    {"timeLogged", "clock", "the time as logged, on the clock timeFrom names"},
    {"timeFrom", "word", "the clock a time was logged by, or where the fix's time came from"},
    {"date", "date", "the day"},
    {"year", "count", "the year"},
    {"month", "count", "the month, 1 to 12"},
    {"zoneDescriptionH", "H", "the zone description"},
    {"zoneFromLongitude", "flag", "the zone is the longitude's nautical zone"},
    {"watchErrorS", "S", "the watch's error, fast positive"},
    {"ut1MinusUtcS", "S", "UT1 - UTC"},
    {"ut1Note", "text", "where UT1 - UTC came from"},
    {"ttMinusUtcS", "S", "TT - UTC"},
    {"ttNote", "text", "where TT - UTC came from"},
    {"courseDeg", "Deg", "the ship's course, true"},
    {"speedKn", "Kn", "the ship's speed"},
    {"northSpeedKn", "Kn", "the ship's speed toward north"},
    {"headDeg", "Deg", "the ship's head by compass"},
    {"heightOfEyeM", "M", "the height of eye"},
    {"indexErrorArcmin", "Arcmin", "the sextant's index error, on the arc positive"},
    {"temperatureC", "C", "the air's temperature"},
    {"pressureHpa", "Hpa", "the air's pressure"},
    // Bodies and the almanac.
    {"body", "text", "the body's name"},
    {"bodyKind", "word", "sun, moon, planet, star or aries"},
    {"starNumber", "count", "the star's number in the almanac"},
    {"ghaDeg", "Deg", "Greenwich hour angle"},
    {"ghaAriesDeg", "Deg", "GHA of Aries"},
    {"lhaAriesDeg", "Deg", "LHA of Aries"},
    {"decDeg", "Deg", "declination, north positive"},
    {"shaDeg", "Deg", "sidereal hour angle"},
    {"vArcminPerHour", "ArcminPerHour", "v, the GHA's excess over the adopted rate"},
    {"dArcminPerHour", "ArcminPerHour", "d, the declination's change, north positive"},
    {"semiDiameterArcmin", "Arcmin", "the body's semi-diameter"},
    {"horizontalParallaxArcmin", "Arcmin", "the body's horizontal parallax"},
    {"distanceAu", "Au", "the body's distance"},
    {"magnitude", "number", "the body's magnitude"},
    {"illuminatedFraction", "number", "the Moon's or a planet's lit fraction"},
    {"moonAgeDays", "Days", "the Moon's age at 12h: days since the new Moon"},
    {"waxing", "flag", "the Moon's lit part growing (new to full)"},
    {"equationOfTimeS", "S",
     "the equation of time: apparent less mean solar time, + when the Sun passes before 12h"},
    {"event", "word", "the phenomenon"},
    {"state", "word", "whether the phenomenon happens, or the body stays above or below"},
    {"sunAltitudeDeg", "Deg", "the Sun's altitude at the instant or event"},
    // The sextant and the altitude.
    {"line", "count", "the line of the log the row starts on"},
    {"limb", "word", "the limb observed"},
    {"hsDeg", "Deg", "the sextant altitude"},
    {"indexCorrectionArcmin", "Arcmin", "the index correction, -IE"},
    {"dipArcmin", "Arcmin", "the dip correction"},
    {"apparentAltitudeDeg", "Deg", "the apparent altitude"},
    {"refractionArcmin", "Arcmin", "the refraction correction"},
    {"semiDiameterCorrectionArcmin", "Arcmin",
     "the semi-diameter correction (the Moon's augmented)"},
    {"parallaxArcmin", "Arcmin", "the parallax correction"},
    {"hoDeg", "Deg", "the observed altitude"},
    {"hcDeg", "Deg", "the computed altitude"},
    {"znDeg", "Deg", "the true azimuth"},
    {"presetHsDeg", "Deg", "the sextant altitude to preset"},
    {"horizon", "word", "the horizon the sextant altitude was measured from"},
    {"shortHorizonNm", "Nm", "a short horizon's distance to the waterline"},
    {"halved", "flag", "the apparent altitude is (Hs + IC) halved: an artificial horizon"},
    // The work form's rows (H.O. 208): Table I's b, A, C and Z' at the AP,
    // Table II's B and D, their sums, and Z''; a figure named N or S signed
    // north positive, the logarithms in the tables' whole units.
    {"lhaDeg", "Deg", "the local hour angle at the AP"},
    {"meridianAngleDeg", "Deg", "the meridian angle t, east of the meridian negative"},
    {"bDeg", "Deg", "Table I's b, named north positive"},
    {"aLog", "number", "Table I's A"},
    {"cLog", "number", "Table I's C"},
    {"zPrimeDeg", "Deg", "Table I's Z', named north positive"},
    {"dPlusBAngleDeg", "Deg", "the declination combined with b, named north positive"},
    {"bLog", "number", "Table II's B for d+b"},
    {"aPlusB", "number", "A + B, Table II's entry for Hc"},
    {"dLog", "number", "Table II's D for Hc"},
    {"cPlusD", "number", "C + D, Table II's entry for Z''"},
    {"zDoublePrimeDeg", "Deg", "Z'', named north positive"},
    {"visibleHsDeg", "Deg", "the sextant altitude at the visible moment"},
    // The fix.
    {"log", "text", "the log's name as given"},
    {"interpolation", "flag", "the tables interpolated"},
    {"singlePass", "flag", "one pass of the fix, not iterated"},
    {"correctionsAlone", "flag", "the log is worked for its corrections only"},
    {"used", "flag", "the sight is a line of the fix"},
    {"reason", "text", "why a sight is not used"},
    {"hoFrom", "word", "where Ho came from"},
    {"ghaFrom", "word", "where GHA came from"},
    {"decFrom", "word", "where Dec came from"},
    {"horizontalParallaxFrom", "word", "where HP came from"},
    {"semiDiameterFrom", "word", "where SD came from"},
    {"almanacGhaDeg", "Deg", "the built-in almanac's GHA beside one by hand"},
    {"almanacDecDeg", "Deg", "the built-in almanac's Dec beside one by hand"},
    {"handFigureWarning", "text", "a figure by hand far from the almanac's"},
    {"runAveraged", "flag", "the run is averaged into one sight (false: its sights go one by one)"},
    {"runAzimuthSwingDeg", "Deg", "how far the run's azimuth turns over its sights"},
    {"runLine", "count", "the line of the averaged sight of the run"},
    {"runSights", "count", "the sights the run averages"},
    {"runSightsKept", "count", "the sights of the run kept in its average"},
    {"runRateArcminPerMin", "ArcminPerMin", "the run's rate of altitude"},
    {"computedAltitudeDeg", "Deg", "a run member's altitude on the run's line"},
    {"departureArcmin", "Arcmin", "a run member's departure from the run's line"},
    {"farFromRun", "flag", "the member is left out of its run's average"},
    {"workedAs", "word", "how the line was worked"},
    {"apFrom", "word", "where the AP came from"},
    {"apFromDrNm", "Nm", "a logged AP's distance from the DR at the sight's time"},
    {"apFromFixNm", "Nm", "a logged AP's distance from the fix run back to the sight's time"},
    {"interceptNm", "Nm", "the intercept, toward the body positive"},
    {"toward", "flag", "the intercept as the work form names it: Toward, not Away"},
    {"residualNm", "Nm", "the fix's distance from the line, toward the body positive"},
    {"blunder", "flag", "the line is far from the fix for its standard error"},
    {"drInterceptNm", "Nm", "the intercept worked from the DR, toward the body positive"},
    {"implausible", "flag", "the intercept is too large to be believed"},
    {"leftOut", "flag",
     "the line is left out of the fix (the compass: the bearing out of the card)"},
    {"sigmaNm", "Nm", "a line's standard error"},
    {"methodErrorNm", "Nm", "the tables' own error in the line"},
    {"kind", "word", "the sight's kind, as the log's kind column names it"},
    {"ruleLatDeg", "Deg", "the latitude by the meridian or Polaris rule"},
    {"exactLatDeg", "Deg", "the Polaris latitude by iteration"},
    {"ruleErrorArcmin", "Arcmin", "how far the meridian rule is out at the sight's hour angle"},
    {"ruleRefusal", "text", "why the meridian or Polaris rule gives no latitude"},
    {"outcome", "word", "what the sights gave"},
    {"drToFixNm", "Nm", "the distance from the DR to the fix"},
    {"drToFixBearingDeg", "Deg", "the bearing from the DR to the fix"},
    {"semiMajorNm", "Nm", "the ellipse's semi-major axis"},
    {"semiMinorNm", "Nm", "the ellipse's semi-minor axis"},
    {"majorAxisDeg", "Deg", "the bearing of the ellipse's major axis"},
    {"lineSigmaNm", "Nm", "the lines' standard error the fix estimates"},
    {"widestCutDeg", "Deg", "the widest angle between two lines"},
    {"poorGeometry", "flag", "the lines cut at too fine an angle"},
    {"linesInFix", "count", "the lines the fix is made of"},
    {"iterations", "count", "the passes of the fix"},
    {"lastMoveNm", "Nm", "the last pass's move"},
    // The Polaris tables.
    {"correctionArcmin", "Arcmin", "a0, a1 or a2"},
    // The plan.
    {"part", "word", "morning or evening"},
    {"bodiesProposed", "count", "the bodies the plan proposes"},
    {"faintestMagnitude", "number", "the faintest magnitude proposed"},
    {"order", "count", "the body's place in the order of taking"},
    {"proposed", "flag", "the body is proposed"},
    {"note", "word", "why a body is not proposed"},
    {"setSize", "count", "the bodies in the set"},
    {"rank", "count", "the rank among its like"},
    {"setBodies", "text", "the set's bodies, '; ' between them"},
    {"azimuthSpreadDeg", "Deg", "the set's spread in azimuth"},
    {"meanMagnitude", "number", "the set's mean magnitude"},
    {"commonErrorShiftNm", "Nm", "the fix's shift for an error common to the set"},
    {"arcDeg", "Deg", "the arc from the body observed to the candidate"},
    // The compass.
    {"compassDeg", "Deg", "the bearing by compass"},
    {"tableZnDeg", "Deg", "the true azimuth by the tables"},
    {"amplitudeDeg", "Deg", "the amplitude"},
    {"happens", "flag", "the Sun rises (or sets) that day, at either moment of the amplitude"},
    {"bearingMoment", "word", "the amplitude's moment the compass bearing is set against"},
    {"bearingDoubt", "word", "why the body's bearing checks nothing of the compass, or none"},
    {"errorDeg", "Deg", "the compass error, east positive"},
    {"variationDeg", "Deg", "the variation, east positive"},
    {"deviationDeg", "Deg", "the deviation, east positive"},
    {"fittedDeviationDeg", "Deg", "the deviation the card gives"},
    {"residualDeg", "Deg", "the deviation less the card's"},
    {"outlier", "flag", "the bearing stands out from the card of the others"},
    {"swung", "flag", "the card's head lies within the heads swung (else no deviation is given)"},
    {"coefficient", "word", "a deviation coefficient"},
    {"valueDeg", "Deg", "the coefficient's value"},
    {"standardErrorDeg", "Deg", "the standard error of a coefficient, or of the card at a head"},
    {"residualStandardErrorDeg", "Deg", "the card's residual standard error"},
    {"cardFault", "text", "why no card was fitted"},
    {"cardWarning", "text", "the heads swung leave a gap wider than a quadrant: where, and why"},
};
// vocabulary names: end

// One word a field of kind "word" may hold.
struct Word {
  std::string_view field;
  std::string_view word;
};

// vocabulary words: begin
inline constexpr Word kWords[] = {
    // record: the kind of a CSV row
    {"record", "page"},
    {"record", "hourly"},
    {"record", "star"},
    {"record", "meridianPassage"},
    {"record", "phenomenon"},
    {"record", "equationOfTime"},
    {"record", "place"},
    {"record", "log"},
    {"record", "dr"},
    {"record", "change"},
    {"record", "sight"},
    {"record", "fix"},
    {"record", "sky"},
    {"record", "event"},
    {"record", "body"},
    {"record", "set"},
    {"record", "candidate"},
    {"record", "observation"},
    {"record", "coefficient"},
    {"record", "card"},
    {"record", "a0"},
    {"record", "a1"},
    {"record", "a2"},
    {"record", "azimuth"},
    {"bodyKind", "sun"},
    {"bodyKind", "moon"},
    {"bodyKind", "planet"},
    {"bodyKind", "star"},
    {"bodyKind", "aries"},
    // The phenomena, spelled alike in the almanac, the plan and the compass.
    {"event", "nauticalTwilightBegins"},
    {"event", "civilTwilightBegins"},
    {"event", "sunrise"},
    {"event", "sunset"},
    {"event", "civilTwilightEnds"},
    {"event", "nauticalTwilightEnds"},
    {"event", "moonrise"},
    {"event", "moonset"},
    {"event", "upperTransit"},
    {"event", "lowerTransit"},
    {"event", "suggestedStart"},
    {"state", "at"},
    {"state", "alwaysAbove"},
    {"state", "alwaysBelow"},
    {"state", "notThisDay"},
    {"bearingMoment", "theoretical"},
    {"bearingMoment", "visible"},
    {"bearingDoubt", "none"},
    {"bearingDoubt", "belowHorizon"},
    {"bearingDoubt", "nearZenith"},
    {"limb", "lower"},
    {"limb", "upper"},
    {"limb", "centre"},
    {"horizon", "sea"},
    {"horizon", "artificial"},
    {"horizon", "short"},
    {"timeFrom", "utc"},
    {"timeFrom", "zoneTime"},
    {"timeFrom", "watch"},
    {"timeFrom", "none"},
    {"timeFrom", "option"},
    {"timeFrom", "log"},
    {"timeFrom", "lastSight"},
    {"hoFrom", "sextant"},
    {"hoFrom", "log"},
    {"ghaFrom", "almanac"},
    {"ghaFrom", "hand"},
    {"decFrom", "almanac"},
    {"decFrom", "hand"},
    {"horizontalParallaxFrom", "almanac"},
    {"horizontalParallaxFrom", "hand"},
    {"semiDiameterFrom", "almanac"},
    {"semiDiameterFrom", "hand"},
    {"workedAs", "tables"},
    {"workedAs", "circleOfPosition"},
    {"apFrom", "dr"},
    {"apFrom", "fix"},
    {"apFrom", "log"},
    {"apFrom", "none"},
    {"kind", "line"},
    {"kind", "meridian"},
    {"kind", "lower"},
    {"outcome", "fix"},
    {"outcome", "lineOnly"},
    {"outcome", "parallelLines"},
    {"outcome", "unsettled"},
    {"outcome", "fixTimeFarFromSights"},
    {"outcome", "noSight"},
    {"outcome", "correctionsAlone"},
    {"part", "morning"},
    {"part", "evening"},
    {"note", "belowHorizon"},
    {"note", "tooLow"},
    {"note", "tooHigh"},
    {"note", "tooFaint"},
    {"note", "daylight"},
    {"coefficient", "A"},
    {"coefficient", "B"},
    {"coefficient", "C"},
    {"coefficient", "D"},
    {"coefficient", "E"},
};
// vocabulary words: end

// Whether `name` is in kNames.
constexpr bool isListedName(std::string_view name) {
  for (const Name& n : kNames)
    if (n.name == name) return true;
  return false;
}

}  // namespace tabrelix::cli::vocabulary
