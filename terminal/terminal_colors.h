#pragma once

// How the 16 palette colours of the screen model are shown on a terminal: redefined exactly
// where it can change its colours, else as the nearest colour it has.

#include "console/console.h"

namespace yelt {

// A palette component (0 to 63) on the 0 to 1000 scale terminals take for colour changes.
int toThousandths(unsigned char component);

// The terminal colour nearest to `color` for a terminal with `colorCount` colours: with 256
// or more one of the fixed colours 16 to 255 (0 to 15 differ between terminals), else one of
// the 16 standard colours, which a terminal of 8 shows as 0 to 7, 8 to 15 in bold.
int nearestTerminalColor(PaletteColor color, int colorCount);

}  // namespace yelt
