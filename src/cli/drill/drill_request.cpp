#include "cli/drill/drill_request.h"

#include <cmath>
#include <string>
#include <vector>

#include "cli/almanac_options.h"
#include "cli/ship_options.h"

namespace tabrelix::cli::drill {

namespace {

namespace engine = tabrelix::almanac;

constexpr KnownOption seedOption{.name = "seed",
                                 .takesValue = true,
                                 .valueName = "N",
                                 .help =
                                     "the sheet's number: the same seed, the same sights "
                                     "(default 1)"};
constexpr KnownOption bodiesOption{.name = "bodies",
                                   .takesValue = true,
                                   .valueName = "N",
                                   .help =
                                       "sights in the set the planner proposes, 3 to 5 "
                                       "(default 3)"};
constexpr KnownOption twilightOption{.name = "twilight",
                                     .takesValue = true,
                                     .valueName = "morning|evening",
                                     .help =
                                         "the twilight the sights are taken in (default "
                                         "evening)",
                                     .choices = "morning|evening"};
constexpr KnownOption regionOption{.name = "region",
                                   .takesValue = true,
                                   .valueName = "S,N,W,E",
                                   .help =
                                       "where the ship may be, in signed degrees (N and E "
                                       "positive; W above E runs across 180°); default "
                                       "-60,60,-180,180"};
constexpr KnownOption fromOption{.name = "from",
                                 .takesValue = true,
                                 .valueName = "DATE",
                                 .help =
                                     "the first day the sights may be taken on (default "
                                     "2026-01-01)"};
constexpr KnownOption toOption{.name = "to",
                               .takesValue = true,
                               .valueName = "DATE",
                               .help = "the last day (default 2026-12-31)"};
constexpr KnownOption errorOption{.name = "error",
                                  .takesValue = true,
                                  .valueName = "ARCMIN",
                                  .help =
                                      "the standard deviation of each sight's random error, "
                                      "0 to 5' (default 0.3)"};
constexpr KnownOption keyOption{.name = "key",
                                .takesValue = true,
                                .valueName = "FILE",
                                .help =
                                    "write the answer here: the true position and the whole "
                                    "right working"};
constexpr KnownOption workingsOption{.name = "workings",
                                     .takesValue = true,
                                     .valueName = "PREFIX",
                                     .help =
                                         "write a blank working of each sight for 'tabrelix "
                                         "check', PREFIX1.txt, PREFIX2.txt, ..."};
constexpr KnownOption gradeOption{.name = "grade",
                                  .takesValue = true,
                                  .valueName = "KEY",
                                  .help =
                                      "grade the student's --fix, or their WORKING files, "
                                      "against this key"};
constexpr KnownOption fixOption{.name = "fix",
                                .takesValue = true,
                                .valueName = "LAT,LON",
                                .help = "the student's fix, as --dr takes a position"};
constexpr KnownOption passOption{.name = "pass",
                                 .takesValue = true,
                                 .valueName = "NM",
                                 .help =
                                     "the pass mark: the fix within this of the truth "
                                     "(default 1.5)"};

constexpr KnownOption options[] = {
    seedOption,  bodiesOption,    twilightOption, regionOption,  fromOption, toOption,
    errorOption, keyOption,       workingsOption, gradeOption,   fixOption,  passOption,
    dut1Option,  ephemerisOption, helpOption,     versionOption,
};

// A date option within the almanac's range, or the fault worded for it.
Result<std::optional<engine::UtcDateTime>> readDay(const ParsedArguments& parsed,
                                                   const KnownOption& option) {
  const auto v = parsed.last(option);
  if (!v) return std::optional<engine::UtcDateTime>{};
  const auto date = engine::parseUtcDate(*v);
  if (!date) return Failure{invalidValueFault(option, *v, "a date such as 2026-06-21")};
  return std::optional<engine::UtcDateTime>{*date};
}

// --region S,N,W,E into the request.
std::optional<Failure> readRegion(const ParsedArguments& parsed, tabrelix::drill::DrillRequest& r) {
  const auto v = parsed.last(regionOption);
  if (!v) return std::nullopt;
  const Failure fault{invalidValueFault(
      regionOption, *v, "S,N,W,E in signed degrees, south below north, e.g. 30,50,-70,-10")};
  double edge[4];
  std::string_view rest = *v;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = rest.find(',');
    if ((comma == std::string_view::npos) != (i == 3)) return fault;
    const auto number = readOptionNumber(rest.substr(0, comma));
    if (!number) return fault;
    edge[i] = *number;
    if (i < 3) rest = rest.substr(comma + 1);
  }
  if (!(edge[0] >= -85 && edge[1] <= 85 && edge[0] <= edge[1]) || std::fabs(edge[2]) > 180 ||
      std::fabs(edge[3]) > 180)
    return fault;
  r.southDeg = edge[0];
  r.northDeg = edge[1];
  r.westDeg = edge[2];
  r.eastDeg = edge[3];
  return std::nullopt;
}

// The options of a sheet into the request; the first fault.
std::optional<Failure> readSheetOptions(const ParsedArguments& parsed, DrillCliRequest& request) {
  tabrelix::drill::DrillRequest& r = request.drill;
  const auto seed = readNumberOption(parsed, seedOption, 0, 4294967295.0, "a whole number");
  if (!seed) return Failure{seed.reason()};
  if (*seed) {
    if (**seed != std::floor(**seed))
      return Failure{invalidValueFault(seedOption, *parsed.last(seedOption), "a whole number")};
    r.seed = static_cast<std::uint64_t>(**seed);
  }
  const auto bodies = readNumberOption(parsed, bodiesOption, 3, 5, "3, 4 or 5");
  if (!bodies) return Failure{bodies.reason()};
  if (*bodies) {
    if (**bodies != std::floor(**bodies))
      return Failure{invalidValueFault(bodiesOption, *parsed.last(bodiesOption), "3, 4 or 5")};
    r.bodies = static_cast<int>(**bodies);
  }
  if (const auto v = parsed.last(twilightOption)) {
    const auto c = matchChoice(twilightOption.choices, *v);
    if (!c) return Failure{invalidValueFault(twilightOption, *v, "morning or evening")};
    r.twilight = *c == "morning" ? tabrelix::plan::TwilightPart::morning
                                 : tabrelix::plan::TwilightPart::evening;
  }
  if (auto fault = readRegion(parsed, r)) return fault;
  const auto from = readDay(parsed, fromOption);
  if (!from) return Failure{from.reason()};
  const auto to = readDay(parsed, toOption);
  if (!to) return Failure{to.reason()};
  if (*from) r.firstDay = **from;
  if (*to) r.lastDay = **to;
  if (*from && !*to) r.lastDay = r.firstDay;
  if (engine::daysBetween(r.firstDay, r.lastDay) < 0)
    return Failure{"--to " + engine::formatUtc(r.lastDay).substr(0, 10) +
                   " is before --from: expected the last day on or after the first"};
  const auto error = readNumberOption(parsed, errorOption, 0, 5, "minutes of arc, 0 to 5");
  if (!error) return Failure{error.reason()};
  if (*error) r.errorArcmin = **error;
  const auto key = parsed.last(keyOption);
  if (!key || key->empty())
    return Failure{"missing --key FILE, expected where to write the sheet's answer"};
  request.keyPath = *key;
  if (const auto w = parsed.last(workingsOption)) {
    if (w->empty()) return Failure{"--workings needs a PREFIX, expected e.g. --workings=sight"};
    request.workingsPrefix = *w;
  }
  return std::nullopt;
}

// The options of a grading into the request; the first fault.
std::optional<Failure> readGradeOptions(const ParsedArguments& parsed, DrillCliRequest& request) {
  request.gradeKeyPath = *parsed.last(gradeOption);
  if (request.gradeKeyPath.empty())
    return Failure{"--grade needs the KEY, expected e.g. --grade=key.txt"};
  request.workingPaths = parsed.operands;
  const auto fix = parsed.last(fixOption);
  if (!fix && request.workingPaths.empty())
    return Failure{"missing --fix LAT,LON or WORKING files, expected what to grade"};
  if (fix && !request.workingPaths.empty())
    return Failure{"unexpected argument '" + request.workingPaths.front() +
                   "': --fix grades a fix, the WORKING files grade lines; give one or the other"};
  int fromStandardInput = request.gradeKeyPath == "-" ? 1 : 0;
  for (const std::string& path : request.workingPaths) {
    if (path.empty()) return Failure{"an empty WORKING name, expected a file"};
    if (path == "-" && ++fromStandardInput > 1)
      return Failure{
          "'-' given twice: standard input is one file, expected one of the key "
          "and the workings from it"};
  }
  if (fix) {
    const auto position = parsePosition(*fix);
    if (!position)
      return Failure{
          invalidValueFault(fixOption, *fix, "a position such as \"41 20.0 N,65 30.0 W\"")};
    request.studentFix = *position;
  }
  const auto pass = readNumberOption(parsed, passOption, 0.01, 1000, "NM, 0.01 to 1000");
  if (!pass) return Failure{pass.reason()};
  if (*pass) request.passNm = **pass;
  for (const KnownOption* o : {&seedOption, &bodiesOption, &twilightOption, &regionOption,
                               &fromOption, &toOption, &errorOption, &keyOption, &workingsOption})
    if (parsed.has(*o))
      return Failure{"--" + std::string(o->name) + " makes a sheet; it does not go with --grade"};
  return std::nullopt;
}

}  // namespace

std::span<const KnownOption> drillOptions() {
  return options;
}

std::string workingPath(const std::string& prefix, int n) {
  return prefix + std::to_string(n) + ".txt";
}

Result<DrillCliRequest> readDrillRequest(std::span<const std::string_view> given) {
  const Result<ParsedArguments> argumentsRead = parseWithPositionJoined(given, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  DrillCliRequest request;
  request.standard = standardAction(parsed);
  if (request.standard) return request;
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  request.drill.dut1Sec = almanac->ut1MinusUtcS();
  request.ephemeris = almanac->ephemeris;
  if (parsed.has(gradeOption)) {
    if (auto fault = readGradeOptions(parsed, request)) return *fault;
    return request;
  }
  if (parsed.has(fixOption) || parsed.has(passOption))
    return Failure{"--fix and --pass go with --grade KEY"};
  if (parsed.operands.size() > 1)
    return Failure{"unexpected argument '" + parsed.operands[1] + "': expected one SHEET"};
  if (!parsed.operands.empty()) request.sheetPath = parsed.operands.front();
  if (auto fault = readSheetOptions(parsed, request)) return *fault;
  return request;
}

std::string drillHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix drill [OPTION]... --key=KEY [SHEET]",
      "tabrelix drill --grade=KEY --fix=LAT,LON [--pass=NM]",
      "tabrelix drill --grade=KEY [--pass=NM] WORKING...",
  };
  return companionHelpText(
      usage,
      "Practice sights with a hidden answer. The sights are built backwards from a\n"
      "true track in the region on a day of the range: the twilight and the set of\n"
      "bodies 'tabrelix plan' gives at the ship's place, each body's exact altitude\n"
      "at her true position, a random error of the chosen size, and every\n"
      "correction undone to the Hs her sextant reads. SHEET (default standard\n"
      "output) is the student's sight log, its DR 5 to 20 NM off; --workings writes\n"
      "a blank working a sight for 'tabrelix check'; KEY holds the true position at\n"
      "the fix time and the whole right working. The sheet never holds the truth.\n"
      "With --grade, the student's fix is measured from the key's truth: how far,\n"
      "which way, and whether within the pass mark. Given the student's WORKING\n"
      "files instead (the blank workings filled in: AP Lat, AP Lon, Zn and the\n"
      "Intercept, or Ho and Hc), each is matched to its sight by its Body, Date and\n"
      "Time rows, set beside the right working from the student's own AP (Ho within\n"
      "0.3', Hc 0.3', Zn 0.5°, the line 0.5 NM), run to the fix time on the key's\n"
      "course and speed, and the lines crossed by least squares into the fix graded.\n",
      options,
      "Exit status: 0 written or graded (pass or not, as the grade says), 2 bad\n"
      "argument, 65 bad data in the key or a working (a line that cannot be read, a\n"
      "row the line needs left out, a sight the key has not, a sight given twice), 1\n"
      "any other failure (the ephemeris files, the key or a working cannot be read,\n"
      "a file cannot be written).\n");
}

}  // namespace tabrelix::cli::drill
