#pragma once

#include "sight/sight_inputs.h"

namespace tabrelix {

inline constexpr int kWorkedProblemCount = 8;

// The data of worked problem `number` (1 to 8) of the 5th edition of the
// H.O. 208 tables, all fourteen fields as the sight entry asks them.
SightInputs workedProblem(int number);

}  // namespace tabrelix
