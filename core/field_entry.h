#pragma once

// Field entry: the user changes one input value at the prompt row; the value is stored,
// shown again at its place, and the section's calculation runs.

#include "console/console.h"
#include "core/design_values.h"

namespace yelt {

// The input fields that field entry changes, one per letter key of a section.
enum class Field { c1Al, c1N, c1L, c2Do, c2Di, c2H, c2Mu, c2N, c3A, c3S, c3Len, c3Mu, c3N };

// Asks for the field's new value, stores it at once, shows it again and runs the section's
// calculation. A calculation that fails is thrown as RuntimeError, the value staying stored.
void enterField(Console& console, DesignValues& values, Field field);

}  // namespace yelt
