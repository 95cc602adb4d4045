#pragma once

#include "app/console.h"
#include "app/program_state.h"

namespace tabrelix {

// Lists Table II page n (0 to 89) in the layout of the chosen edition: a
// heading with the page's labels (and, 6th edition, its figures), a footer
// with the lower label, and the 61 minute rows paced and stoppable by Esc;
// then waits for Enter and leaves a cleared whole screen.
void listTableIIPage(Console& console, const TableOptions& options, double n);

}  // namespace tabrelix
