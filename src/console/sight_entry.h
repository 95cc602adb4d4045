#pragma once

#include "console/console.h"
#include "sight/sight_angles.h"
#include "sight/sight_inputs.h"

namespace tabrelix::sight {

// The entry screen: the fourteen fields of a sight, each offered with its
// current value as the default, names folded to upper case. A name or sign
// the rules have no case for is refused and asked again with the last
// accepted one as the default. Returns the sight as signed angles.
SightAngles enterSight(Console& console, SightInputs& inputs);

}  // namespace tabrelix::sight
