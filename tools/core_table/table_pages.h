#pragma once

// The Al-data file made from the core table: code page 437 text with CR LF line ends, its
// pages split by form-feed lines. No page has more than 26 lines, the last one no more than
// 25 (so the viewer's end marker fits below it), and no line is wider than 79 columns, so
// the viewer shows every page whole.

#include <string>

#include "tools/core_table/core_table.h"

namespace yelt::table {

// Throws TableError when a row makes a line too wide to show.
std::string renderAlDataFile(const CoreTable& table);

}  // namespace yelt::table
