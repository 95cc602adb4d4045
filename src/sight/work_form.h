#pragma once

#include <string>

#include "core/screen_printer.h"
#include "sight/sight_reduction.h"

// The work form: the whole reduction of one sight on rows 1 to 27 of a
// cleared screen, laid out as a navigator's form with the results marked by
// arrows.
namespace tabrelix::sight {

// Rows 1 to 14: assumed position, Table I, d+b and Hc.
void printAltitudeRows(ScreenPrinter& printer, const SightAngles& angles, const SightNames& names,
                       const ReductionValues& r);
// Rows 15 to 21: C+D, Z", Z and Zn.
void printAzimuthRows(ScreenPrinter& printer, const ReductionValues& r);
// Rows 22 to 27: intercept, LOP EP, LOP-to-body error and the direct check.
void printInterceptRows(ScreenPrinter& printer, const InterceptValues& i);

// Rows 1 to 27, the cursor left at the start of row 28.
void printWorkForm(ScreenPrinter& printer, const SightAngles& angles, const SightNames& names,
                   const SightReduction& reduction);

// The work form of one reduced sight on a screen model of its own (no
// terminal): rows 1 to 27 exactly as the console shows them above its final
// prompt. plainText() of it is the form as plain mode prints it.
Screen workFormScreen(const SightAngles& angles, const SightNames& names,
                      const SightReduction& reduction);

// The work form of a sight entered as `inputs` as plain mode prints it: the
// one text of a sight's form that every companion prints (`fix --forms`,
// `form`).
std::string workFormText(const SightInputs& inputs, const SightReduction& reduction);

}  // namespace tabrelix::sight
