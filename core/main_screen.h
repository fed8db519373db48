#pragma once

// The main screen: title, status line, the three sections' headings and fields, their
// results, and the markers that show which level has the keyboard.

#include "console/console.h"
#include "core/calculations.h"
#include "core/design_values.h"
#include "core/navigation.h"

namespace yelt {

// The row of field entry's prompts, blanked by every calculation.
inline constexpr int kEntryRow = 13;
// The row of the section markers.
inline constexpr int kSectionMarkerRow = 5;

// Draws the whole screen in its colours, all twelve input fields and the three results
// (a calculation that fails shows its invalid line). Leaves colour 7 and the text view
// at rows 1 to 28; draws no marker.
void drawMainScreen(Console& console, DesignValues& values);

// 80 blanks from column 1 of the row, then a line end.
void clearScreenRow(Console& console, int row);

// Shows a calculation's line and blanks the entry row; a failed calculation shows nothing
// and is thrown as RuntimeError.
void showCalculation(Console& console, const CalculationOutcome& outcome);

void showMenuMarker(Console& console);
void hideMenuMarker(Console& console);
// The marker under the heading of a section (not the menu level).
void showSectionMarker(Console& console, Section section);

}  // namespace yelt
