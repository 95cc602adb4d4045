/*
 * Turns the words after plan into a PlanOptions, or into the text of the first fault met. A DR
 * typed as two words is joined into one value, the words are parsed against a single option table,
 * four readers fill the options group by group, and checkWhole tests the combinations last, when
 * the values and the log's name are in place. Readers and checks return an empty string for
 * success. parsePosition serves twice: to decide whether two words need joining, and to read the
 * DR itself.
 */
#include "cli/plan/plan_options.h"

#include <cmath>

#include "cli/almanac/almanac_request.h"
#include "cli/almanac_options.h"
#include "cli/help_text.h"
#include "draw/render.h"
#include "fix/log_values.h"

namespace tabrelix::cli::plan {

namespace {

// The parser, the choice lookups in readTwilight and readSextant, planOptions and the help text
// all use this table. Default values quoted in the help are plain words and set nothing, so a
// changed default needs its help changed too.
constexpr KnownOption options[] = {
    {.name = "dr",
     .takesValue = true,
     .valueName = "LAT LON",
     .help = "the dead-reckoning position, e.g. --dr \"36 09.0 N\" \"140 04.6 W\""},
    {.name = "dr-time",
     .takesValue = true,
     .valueName = "TIME",
     .help = "when the ship was at the DR (UTC); the plan's time by default"},
    {.name = "course", .takesValue = true, .valueName = "DEG", .help = "true course steered"},
    {.name = "speed", .takesValue = true, .valueName = "KN", .help = "speed in knots"},
    {.name = "twilight",
     .takesValue = true,
     .valueName = "morning|evening",
     .help = "plan the morning or evening twilight of --date at the moving ship",
     .choices = "morning|evening"},
    {.name = "date",
     .takesValue = true,
     .valueName = "DATE",
     .help = "the ship's local date of the twilight (YYYY-MM-DD)"},
    {.name = "at",
     .takesValue = true,
     .valueName = "TIME",
     .help = "plan the sky at this instant (UTC) instead of the twilight's start"},
    {.name = "zone",
     .takesValue = true,
     .valueName = "ZD",
     .help = "the zone description (+10 for 150° W): times in zone time too"},
    {.name = "eye", .takesValue = true, .valueName = "M", .help = "height of eye in metres (0)"},
    {.name = "ie",
     .takesValue = true,
     .valueName = "MIN",
     .help = "index error in minutes: \"1.5 on\", \"2.0 off\", +1.5 or -2.0 (0)"},
    {.name = "temp",
     .takesValue = true,
     .valueName = "C",
     .help = "air temperature in °C for the refraction (10)"},
    {.name = "pressure",
     .takesValue = true,
     .valueName = "HPA",
     .help = "air pressure in hPa for the refraction (1010)"},
    {.name = "limb",
     .takesValue = true,
     .valueName = "lower|upper|centre",
     .help = "the limb of the Sun and the Moon to preset for (lower)",
     .choices = "lower|upper|centre"},
    {.name = "max-magnitude",
     .takesValue = true,
     .valueName = "MAG",
     .help = "the faintest body proposed for a fix (2.5)"},
    {.name = "sigma",
     .takesValue = true,
     .valueName = "NM",
     .help = "a line's standard error for the ellipses, as tabrelix fix (1.0)"},
    {.name = "sets", .takesValue = true, .valueName = "N", .help = "sets shown of each size (3)"},
    {.name = "all", .help = "show the bodies below the horizon too"},
    {.name = "sky",
     .takesValue = true,
     .valueName = "FILE",
     .help = "draw the sky as a star finder: FILE.svg, FILE.png or FILE.pdf"},
    {.name = "identify",
     .takesValue = true,
     .valueName = "HS",
     .help = "which body was taken at this sextant altitude (with --bearing)"},
    {.name = "bearing",
     .takesValue = true,
     .valueName = "ZN",
     .help = "the true bearing of the body to identify"},
    {.name = "ho", .help = "the altitude of --identify is Ho, already corrected"},
    formatOption,
    dut1Option,
    ephemerisOption,
    helpOption,
    versionOption,
};

// The words with `--dr LAT LON` joined into `--dr=LAT, LON`.
std::vector<std::string> joinedDr(std::span<const std::string_view> arguments) {
  // A position typed as two words becomes one value: --dr "36 09.0 N" "140 04.6 W" turns into
  // --dr=36 09.0 N, 140 04.6 W, and the added comma is where parsePosition later cuts it. The
  // words are copied as strings because the joined one exists nowhere in the arguments.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // What follows -- is copied untouched, so an operand that happens to be spelled --dr is not
    // joined with its neighbours.
    if (arguments[i] == "--") {
      words.insert(words.end(), arguments.begin() + static_cast<long>(i), arguments.end());
      break;
    }
    // The pair is joined only when the first word is not a whole position by itself: in --dr
    // "36.15, -140.0767" log.txt the log's name stays a word of its own. The second word may begin
    // with one minus sign, as the longitude -140.0767 does, but not with two, which mark another
    // option.
    const bool two = arguments[i] == "--dr" && i + 2 < arguments.size() + 0 &&
                     !arguments[i + 1].starts_with("-") && !arguments[i + 2].starts_with("--") &&
                     !parsePosition(arguments[i + 1]);
    if (two) {
      words.push_back("--dr=" + std::string(arguments[i + 1]) + ", " +
                      std::string(arguments[i + 2]));
      // Steps over the two joined words; the loop's own increment passes --dr.
      i += 2;
    } else {
      words.emplace_back(arguments[i]);
    }
  }
  return words;
}

// A longitude as typed: named ("140 04.6 W") or signed decimal degrees.
std::optional<double> parseLongitude(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A letter at either end picks the reader: 140 04.6 W goes to readLongitude, -140.0767 to
  // readAngle.
  const auto named = [](char c) { return c == 'E' || c == 'e' || c == 'W' || c == 'w'; };
  const bool hasName = !text.empty() && (named(text.front()) || named(text.back()));
  const auto r = hasName ? tabrelix::fix::readLongitude(text) : tabrelix::fix::readAngle(text);
  // Written as a negated comparison so that a NaN, which fails every ordering test, is refused
  // along with a value such as 180.5.
  if (!r || !(std::fabs(*r) <= 180)) return std::nullopt;
  return *r;
}

// Reads the DR, the two times, the course and the speed. What is not given stays unset, which lets
// checkWhole tell absent from given and lets a log supply it.
std::string readPosition(const ParsedArguments& parsed, PlanOptions& o) {
  if (const auto v = parsed.last("dr")) {
    o.dr = parsePosition(*v);
    if (!o.dr)
      return invalidValueFault("dr", *v,
                               "a latitude and a longitude such as \"36 09.0 N\" \"140 04.6 W\" or "
                               "36.15 -140.0767");
  }
  // Shared by --dr-time and --at. An absent option counts as success and leaves the target
  // untouched; the target is written only once the time has been read.
  const auto time = [&](std::string_view name, std::optional<tabrelix::almanac::UtcSeconds>& into) {
    const auto v = parsed.last(name);
    if (!v) return std::string();
    const auto t = tabrelix::fix::readUtcTime(*v);
    if (!t) return invalidValueFault(name, *v, "a UTC time such as 2026-06-22T04:25:00Z");
    into = *t;
    return std::string();
  };
  if (auto f = time("dr-time", o.drTimeSec); !f.empty()) return f;
  if (auto f = time("at", o.atSec); !f.empty()) return f;
  const auto course = readNumberOption(parsed, "course", 0, 360, "a true course from 0 to 360");
  if (!course) return course.reason();
  // The Result holds an optional: a failed Result is a bad number, an empty value is an option not
  // given. Copying the optional whole keeps that difference, where a plain 0 would read as a
  // course of due north.
  o.courseDeg = *course;
  const auto speed = readNumberOption(parsed, "speed", 0, 60, "a speed from 0 to 60 knots");
  if (!speed) return speed.reason();
  o.speedKn = *speed;
  return {};
}

// Reads which twilight is meant, its date and the zone. Whether the twilight and the date go
// together is left to checkWhole, which sees all the options at once.
std::string readTwilight(const ParsedArguments& parsed, PlanOptions& o) {
  if (const auto v = parsed.last("twilight")) {
    // The accepted words come from the option table. The option has to stay there under this name,
    // because the lookup's result is dereferenced at once.
    const auto c = matchChoice(findOption(options, "twilight")->choices, *v);
    if (!c) return invalidValueFault("twilight", *v, "morning or evening");
    // With two choices in the table, whatever is not morning is evening; a third word there would
    // need a branch here.
    o.twilight = *c == "morning" ? tabrelix::plan::TwilightPart::morning
                                 : tabrelix::plan::TwilightPart::evening;
  }
  if (const auto v = parsed.last("date")) {
    const auto d = tabrelix::almanac::parseUtcDate(*v);
    if (!d) return invalidValueFault("date", *v, "a date such as 2026-06-21");
    o.date = *d;
  }
  // West is positive: +10 belongs to 150° W, and planTimeText subtracts it from UTC.
  const auto zone = readNumberOption(parsed, "zone", -12, 12, "a zone description from -12 to +12");
  if (!zone) return zone.reason();
  o.zoneHours = *zone;
  return {};
}

// Reads the settings behind the preset sextant altitudes. Height of eye, temperature and pressure
// that are not given stay empty instead of taking the default the help quotes, so that a log's
// settings can still apply.
std::string readSextant(const ParsedArguments& parsed, PlanOptions& o) {
  const auto eye = readNumberOption(parsed, "eye", 0, 100, "a height of eye from 0 to 100 m");
  if (!eye) return eye.reason();
  o.heightOfEyeM = *eye;
  if (const auto v = parsed.last("ie")) {
    const auto ie = tabrelix::fix::readIndexErrorMin(*v);
    if (!ie)
      return invalidValueFault("ie", *v, "an index error such as \"1.5 on\" or -2.0, at most 30'");
    o.indexErrorMin = *ie;
  }
  const auto temp = readNumberOption(parsed, "temp", -60, 60, "a temperature from -60 to 60 °C");
  if (!temp) return temp.reason();
  o.temperatureC = *temp;
  const auto pressure =
      readNumberOption(parsed, "pressure", 800, 1100, "a pressure from 800 to 1100 hPa");
  if (!pressure) return pressure.reason();
  o.pressureHpa = *pressure;
  if (const auto v = parsed.last("limb")) {
    const auto c = matchChoice(findOption(options, "limb")->choices, *v);
    if (!c) return invalidValueFault("limb", *v, "lower, upper or centre");
    // Anything but lower and upper becomes centre, the last of the table's three choices.
    o.limb = *c == "lower"   ? tabrelix::fix::Limb::lower
             : *c == "upper" ? tabrelix::fix::Limb::upper
                             : tabrelix::fix::Limb::centre;
  }
  return {};
}

// Reads the limits of the selection, the sky drawing and the identification. Unlike course or
// height of eye, the magnitude, sigma and number of sets are written only when given, so the
// values PlanOptions starts with stand otherwise.
std::string readChoices(const ParsedArguments& parsed, PlanOptions& o) {
  const auto mag =
      readNumberOption(parsed, "max-magnitude", -5, 6, "a magnitude from -5 to 6, such as 2.5");
  if (!mag) return mag.reason();
  if (const auto m = *mag) o.limits.faintestMagnitude = *m;
  const auto sigma =
      readNumberOption(parsed, "sigma", 0.1, 100, "a line's standard error from 0.1 to 100 NM");
  if (!sigma) return sigma.reason();
  if (const auto n = *sigma) o.sigmaNm = *n;
  const auto sets = readNumberOption(parsed, "sets", 0, 20, "a whole number of sets from 0 to 20");
  if (!sets) return sets.reason();
  if (const auto n = *sets) {
    // The number is read as a double, so 2.5 passes the range and is caught here, its floor being
    // 2. After this test the cast below drops no fraction, and the range has already ruled out
    // negatives.
    if (*n != std::floor(*n))
      return invalidValueFault("sets", *parsed.last("sets"), "a whole number of sets from 0 to 20");
    o.setsShown = static_cast<std::size_t>(*n);
  }
  o.all = parsed.has("all");
  if (const auto v = parsed.last("sky")) {
    // The ending is tested now, so that a name with no known picture format fails before a plan is
    // worked.
    if (!draw::formatForFileName(*v))
      return invalidValueFault("sky", *v, "a file name ending .svg, .png or .pdf");
    o.skyPath = *v;
  }
  if (const auto v = parsed.last("identify")) {
    const auto a = tabrelix::fix::readAngle(*v);
    // Altitudes a little below the horizon are allowed, down to -5°. The negated form refuses NaN
    // as well, as it does for the bearing below.
    if (!a || !(*a >= -5 && *a <= 90))
      return invalidValueFault("identify", *v, "an altitude such as \"47 10\" or 47.17, up to 90°");
    o.identifyDeg = *a;
  }
  if (const auto v = parsed.last("bearing")) {
    const auto n = readOptionNumber(*v);
    if (!n || !(*n >= 0 && *n <= 360))
      return invalidValueFault("bearing", *v, "a true bearing from 0 to 360");
    o.bearingDeg = n;
  }
  o.identifyHo = parsed.has("ho");
  // Comparing the two presences catches either option given alone; both or neither pass. The
  // message then depends on which of them is there.
  if (o.identifyDeg.has_value() != o.bearingDeg.has_value())
    return o.identifyDeg ? "--identify needs --bearing, the body's true bearing"
                         : "--bearing goes with --identify HS";
  if (o.identifyHo && !o.identifyDeg) return "--ho goes with --identify";
  return {};
}

// The checks across options: what the plan needs to have a place and a time.
std::string checkWhole(const PlanOptions& o) {
  // A log's name is enough at this point, because the log has not been read yet and whether its
  // settings hold a DR is not known.
  if (!o.logPath && !o.dr) return "missing --dr LAT LON (or a sight log whose settings give it)";
  if (o.atSec && o.twilight) return "give --at or --twilight, not both";
  if (!o.atSec && !o.twilight)
    return "missing --at TIME or --twilight morning|evening, expected the time of the plan";
  if (o.date && !o.twilight) return "--date goes with --twilight";
  // A log or --dr-time is accepted in place of the date. With none of the three there is no day on
  // which to look for the twilight.
  if (o.twilight && !o.date && !o.logPath && !o.drTimeSec)
    return "--twilight needs --date, the ship's local date";
  // An identification compares the sight with the bodies of one sky, so it needs the instant of
  // the sight, not a twilight.
  if (o.identifyDeg && !o.atSec) return "--identify needs --at, the time the sight was taken";
  return {};
}

}  // namespace

// Finds where the latitude ends, then reads the two parts. A comma decides first, then a letter N
// or S, and with neither the first blank. 36 09.0 N 140 04.6 W is cut just after the N at index 8,
// and parseLongitude trims the blank left before 140. The result is empty when there is no place
// to cut or a part cannot be read.
std::optional<tabrelix::fix::GeoPoint> parsePosition(std::string_view text) {
  std::string_view lat, lon;
  if (const auto comma = text.find(','); comma != std::string_view::npos) {
    lat = text.substr(0, comma);
    lon = text.substr(comma + 1);
  } else if (const auto name = text.find_first_of("NSns"); name != std::string_view::npos) {
    // The latitude's name ends it, whether written first or last.
    const bool first = text.find_first_not_of(' ') == name;
    // A name in front does not show where the latitude stops. In N 36 09.0 W 140 04.6 the W is
    // found at index 10 and the cut goes to the blank before it, at index 9, so that the W stays
    // with the longitude.
    const std::size_t end = first ? text.find_first_of("EWew", name) : name + 1;
    if (end == std::string_view::npos) return std::nullopt;
    const std::size_t cut = first ? text.rfind(' ', end) : end;
    if (cut == std::string_view::npos) return std::nullopt;
    lat = text.substr(0, cut);
    lon = text.substr(cut);
  } else {
    // Signed numbers have no letter between them, so the first blank after the start parts them,
    // as in 36.15 -140.0767. The latitude must then be a single word of decimal degrees.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const auto blank = text.find(' ', start);
    if (blank == std::string_view::npos) return std::nullopt;
    lat = text.substr(0, blank);
    lon = text.substr(blank);
  }
  const auto latDeg = cli::almanac::parseLatitude(lat);
  const auto lonDeg = parseLongitude(lon);
  if (!latDeg || !lonDeg) return std::nullopt;
  return tabrelix::fix::GeoPoint{*latDeg, *lonDeg};
}

// The table has static storage, so the span stays valid for the whole run.
std::span<const KnownOption> planOptions() {
  return options;
}

// The order of the steps matters. Help and version return before option values are examined, so
// they do not depend on a complete plan; checkWhole comes after the readers and the operand
// because it needs the results of both.
Result<PlanOptions> parsePlanOptions(std::span<const std::string_view> arguments) {
  const std::vector<std::string> words = joinedDr(arguments);
  // The views point into words, so words has to outlive them and must not change from here on.
  const std::vector<std::string_view> views(words.begin(), words.end());
  const Result<ParsedArguments> argumentsRead = parseArguments(views, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  PlanOptions o;
  if (const auto action = standardAction(parsed)) {
    (action == StandardAction::version ? o.version : o.help) = true;
    return o;
  }
  if (const auto v = parsed.last("format")) {
    const auto format = parseOutputFormat(*v);
    if (!format) return Failure{badOutputFormatFault(*v)};
    o.format = *format;
  }
  // The readers share one signature and run in this order; the first fault ends the parsing, so a
  // bad course is reported before a bad zone.
  for (const auto read : {readPosition, readTwilight, readSextant, readChoices})
    if (std::string fault = read(parsed, o); !fault.empty()) return Failure{fault};
  const auto dut1 = readDut1(parsed);
  if (!dut1) return Failure{dut1.reason()};
  // Without a given DUT1 the difference is taken as 0, that is UT1 equal to UTC.
  o.dut1Sec = dut1->value_or(0.0);
  const auto ephemeris = readEphemeris(parsed);
  if (!ephemeris) return Failure{ephemeris.reason()};
  o.ephemerisPath = ephemeris->path;
  if (parsed.operands.size() > 1)
    return Failure{"more than one sight log, expected at most one file name or -"};
  // The one operand is the sight log. Without it logPath stays empty and checkWhole asks for --dr.
  if (!parsed.operands.empty()) o.logPath = parsed.operands.front();
  if (std::string fault = checkWhole(o); !fault.empty()) return Failure{fault};
  return o;
}

// The usage lines and exit statuses are written by hand, while the options come from the table, so
// a new option needs no change here unless it adds a way to call the command.
std::string planHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix plan [OPTION]... --dr LAT LON --twilight=WHEN --date=DATE",
      "tabrelix plan [OPTION]... --dr LAT LON --at=TIME [--identify=HS]",
      "tabrelix plan [OPTION]... SIGHTS --twilight=WHEN",
  };
  return companionHelpText(
      usage,
      "Plan the sights before the sextant comes out: the twilight at the moving ship\n"
      "(sunrise or sunset, civil and nautical twilight, the sight window), every body\n"
      "above the horizon with Hc, Zn, magnitude and the Hs to preset, the best sets\n"
      "of 3, 4 and 5 bodies ranked by the 95 % ellipse of the fix they would give,\n"
      "and which body a sight of an unknown star was. SIGHTS is a sight log whose\n"
      "settings give the DR, its time, course and speed (see tabrelix(1)). WHEN is\n"
      "morning or evening.\n",
      options,
      "Exit status: 0 success, 2 bad argument, 65 bad data in the sight log, 1 any\n"
      "other failure (an output that cannot be written among them).\n");
}

}  // namespace tabrelix::cli::plan
