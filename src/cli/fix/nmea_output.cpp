/*
 * Turns a finished fix run into the value the NMEA feed sends, or into a Failure whose text says
 * why there is nothing to send.
 */
#include "cli/fix/nmea_output.h"

namespace tabrelix::cli::fix {

Result<tabrelix::nmea::FixToFeed> fixToFeed(const FixRun& run) {
  using tabrelix::fix::FixOutcome;
  // Only a true fix breaks out to the code below, so position and ellipse are not read for the
  // other outcomes listed. There is no default: a new outcome needs its own case, or it would drop
  // past the switch and be sent as a fix.
  switch (run.result.outcome) {
    case FixOutcome::fix:
      break;
    case FixOutcome::lineOnly:
      return Failure{"one line of position gives no fix to send"};
    case FixOutcome::parallel:
      return Failure{"the lines of position are parallel: no fix to send"};
    case FixOutcome::unsettled:
      return Failure{"the fix did not settle: no fix to send"};
    case FixOutcome::farFromSights:
      return Failure{"the fix's time is more than a day from the sights: no fix to send"};
    case FixOutcome::noSight:
      return Failure{"no sight gives a line of position: no fix to send"};
  }
  const auto& r = run.result;
  // Values are matched by position, not by name, so their order must follow FixToFeed's own: axes
  // in NM, major before minor, then the major axis's direction in degrees.
  return tabrelix::nmea::FixToFeed{r.position,
                                   run.request.atSec,
                                   run.request.track,
                                   r.drAtFixTime,
                                   r.ellipse.semiMajorNm,
                                   r.ellipse.semiMinorNm,
                                   r.ellipse.majorAxisDeg};
}

}  // namespace tabrelix::cli::fix
