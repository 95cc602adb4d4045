#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_format.h"
#include "cli/paper_option.h"
#include "core/result.h"
#include "daysights/compass_check.h"
#include "ship/dead_reckoning.h"

// What `tabrelix compass ...` was asked for, read from its arguments.
namespace tabrelix::cli::compass {

enum class CompassMode {
  observation,  // --body, --at, --bearing: one bearing checked
  amplitude,    // --amplitude rising|setting, --date: the Sun on the horizon
  log,          // LOG: a swing, and the deviation card
};

// The moment of the amplitude a compass bearing is set against.
enum class AmplitudeMomentChoice {
  theoretical,  // the Sun's centre on the celestial horizon, as published exercises take it
  visible,      // the lower limb a semi-diameter above the visible horizon
};

struct CompassRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  CompassMode mode = CompassMode::observation;
  std::string logPath;                  // log: "-" for standard input
  std::optional<std::string> plotPath;  // log: --plot, .svg, .png or .pdf
  NamedPaper paper;                     // of a PDF card, laid across it
  bool keepAll = false;                 // log: --keep-all, the bearings that stand out kept
  tabrelix::ship::Track track;          // observation, amplitude
  tabrelix::almanac::Body body = tabrelix::almanac::sun;
  tabrelix::almanac::UtcSeconds atSec = 0;  // observation
  tabrelix::almanac::UtcDateTime date;      // amplitude: the local day
  daysights::HorizonEvent event = daysights::HorizonEvent::rising;
  AmplitudeMomentChoice moment = AmplitudeMomentChoice::theoretical;  // amplitude: --moment
  std::optional<double> bearingDeg;                                   // the compass bearing taken
  std::optional<double> variationDeg;                                 // E positive
  std::optional<double> headingDeg;                                   // the ship's head by compass
  tabrelix::ship::SextantSetting sextant;  // amplitude: the height of eye and the air
  OutputFormat format = OutputFormat::text;
  AlmanacOptions almanac;  // --dut1 and --ephemeris
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> compassOptions();

// Reads the words after `tabrelix compass`: the request, or the one fault
// of the arguments (GNU-worded, without the command's name), status 2.
Result<CompassRequest> readCompassRequest(std::span<const std::string_view> arguments);

// The command's --help text.
std::string compassHelpText();

}  // namespace tabrelix::cli::compass
