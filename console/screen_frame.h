#pragma once

#include <array>

#include "console/console.h"

namespace yelt {

// The model as a terminal shows it, copied when it is presented: the cells, the palette and
// the cursor mark at the edit position. Terminals keep it to redraw after a resize or an
// expose, and to draw only what changed.
struct ScreenFrame {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  std::array<PaletteColor, 16> palette{};
  int cursorRow = 1;
  int cursorColumn = 1;
  CursorMark cursorMark = CursorMark::none;

  static ScreenFrame of(const Console& console);
};

}  // namespace yelt
