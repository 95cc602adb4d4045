#pragma once

#include <string>

#include "daysights/compass_swing.h"
#include "daysights/deviation_card.h"
#include "draw/drawing.h"

// The deviation card as a navigator keeps it, for `draw/`, on A4 across:
// the swing's date, place, bodies and variation above; the table of
// deviation for every 15° of compass head (a head the swing left out
// marked "not swung") beside the curve of the card, each bearing's
// deviation a dot on it (one that stands out ringed); the coefficients
// with their standard errors below.
namespace tabrelix::cli::compass {

draw::Drawing deviationCard(const daysights::CompassSwing& swing,
                            const daysights::DeviationCard& card, const std::string& title);

}  // namespace tabrelix::cli::compass
