#pragma once

#include <string>

#include "daysights/deviation_card.h"
#include "draw/drawing.h"

// The deviation curve for `draw/`: the fitted card over every compass head,
// each observed deviation as a dot (one that stands out ringed), the grid
// every 45° of head and every degree of deviation, the coefficients below.
namespace tabrelix::cli::compass {

draw::Drawing deviationPlot(const daysights::DeviationCard& card, const std::string& title);

}  // namespace tabrelix::cli::compass
