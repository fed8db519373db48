#pragma once

#include "console/console.h"

namespace yelt {

// Shows the four information pages until the user leaves them (Esc, F7 or "A"), then
// leaves the screen cleared.
void showInformationPages(Console& console);

}  // namespace yelt
