#include "core/main_screen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/number_template.h"

namespace yelt {

namespace {

constexpr int kBackgroundAttribute = 0;
constexpr int kTitleAttribute = 3;
constexpr int kFillAttribute = 14;
constexpr int kTextAttribute = 7;

constexpr int kTitleRow = 1;
constexpr int kMenuMarkerRow = 2;
constexpr int kMenuMarkerColumn = 25;
constexpr int kFillRow = 29;
constexpr int kStatusRow = 30;
constexpr int kLastViewRow = 28;

constexpr unsigned char kLightShade = 176;
constexpr unsigned char kLowLine = 95;

constexpr std::string_view kStatusLine =
    "    < F1 > : info      < F2 > : Al data      < F7 > : exit             yelt1 ";
constexpr std::string_view kTitle = " Toroidal inductor design ";
constexpr std::string_view kMenuMarker = " -------------------------- ";

struct PlacedText {
  int row;
  int column;
  std::string_view text;
};

constexpr PlacedText kHeadings[] = {
    {4, 6, " 1. Toroid 1 :"},
    {4, 30, "   2. Toroid 2 :"},
    {4, 57, " 3. Core w. airgap :"},
};

struct FieldOnScreen {
  int row;
  int column;
  NumberTemplate numberTemplate;
  float DesignValues::*value;
};

// The twelve input fields in the order they are drawn.
constexpr FieldOnScreen kFields[] = {
    {6, 5, NumberTemplate("  Al =####.## nH   "), &DesignValues::c1Al},
    {7, 5, NumberTemplate("   N =#######       "), &DesignValues::c1N},
    {6, 30, NumberTemplate("  Do =####.## mm   "), &DesignValues::c2Do},
    {7, 30, NumberTemplate("  Di =####.## mm   "), &DesignValues::c2Di},
    {8, 30, NumberTemplate("   h =####.## mm   "), &DesignValues::c2H},
    {9, 32, NumberTemplate("\xE6r =#######  "), &DesignValues::c2Mu},
    {10, 30, NumberTemplate("   N =#######      "), &DesignValues::c2N},
    {6, 57, NumberTemplate("   A =####.## mm\xFD"), &DesignValues::c3A},
    {7, 57, NumberTemplate("   s =####.## mm   "), &DesignValues::c3S},
    {8, 57, NumberTemplate("   l =####.## mm   "), &DesignValues::c3Len},
    {9, 59, NumberTemplate("\xE6r =####### "), &DesignValues::c3Mu},
    {10, 57, NumberTemplate("   N =#######      "), &DesignValues::c3N},
};

constexpr auto kBlanks = [] {
  std::array<char, kScreenColumns> blanks{};
  blanks.fill(' ');
  return blanks;
}();

constexpr std::string_view blanks(std::size_t count) {
  return {kBlanks.data(), count};
}

constexpr std::int32_t paletteValue(int red, int green, int blue) {
  return 65536 * blue + 256 * green + red;
}

void printAt(Console& console, int row, int column, std::string_view text) {
  console.moveCursor(row, column);
  console.printLine(text);
}

void fillRow(Console& console, int row, unsigned char code) {
  const char fill[] = {static_cast<char>(code)};
  for (int column = 1; column <= kScreenColumns; ++column) {
    printAt(console, row, column, std::string_view(fill, 1));
  }
}

void showLine(Console& console, int row, int column, std::string_view text) {
  console.moveCursor(row, column);
  console.printUnfitted(text);
  console.endLine();
}

// A calculation of the full drawing: a failure shows the invalid line and the drawing goes
// on, so a stored value that cannot be computed never stops the redraw.
void drawCalculation(Console& console, const CalculationOutcome& outcome) {
  if (!outcome.failure) {
    showCalculation(console, outcome);
    return;
  }
  showLine(console, outcome.line.row, outcome.line.column, kInvalidResultLine);
}

}  // namespace

void drawMainScreen(Console& console, DesignValues& values) {
  console.clearScreen();
  console.setPalette(kBackgroundAttribute, paletteValue(0, 0, 40));
  console.setPalette(kFillAttribute, paletteValue(50, 50, 0));
  console.setPalette(kTitleAttribute, paletteValue(0, 50, 40));
  console.setColor(kTitleAttribute);
  printAt(console, kStatusRow, 1, kStatusLine);
  console.setViewRows(1, kScreenRows);
  console.setColor(kFillAttribute);
  fillRow(console, kFillRow, kLowLine);
  console.setViewRows(1, kLastViewRow);
  fillRow(console, kTitleRow, kLightShade);
  console.setColor(kTitleAttribute);
  printAt(console, kTitleRow, 26, kTitle);
  console.setColor(kTextAttribute);
  for (const PlacedText& heading : kHeadings) {
    printAt(console, heading.row, heading.column, heading.text);
  }
  for (const FieldOnScreen& field : kFields) {
    console.moveCursor(field.row, field.column);
    console.printWithTemplate(field.numberTemplate, {values.*field.value});
  }
  drawCalculation(console, calcToroid2Inductance(values));
  drawCalculation(console, calcToroid1Inductance(values));
  drawCalculation(console, calcAirGapInductance(values));
}

void clearScreenRow(Console& console, int row) {
  printAt(console, row, 1, blanks(kScreenColumns));
}

void showCalculation(Console& console, const CalculationOutcome& outcome) {
  if (outcome.failure) throw RuntimeError(*outcome.failure);
  showLine(console, outcome.line.row, outcome.line.column, outcome.line.text);
  clearScreenRow(console, kEntryRow);
}

void showMenuMarker(Console& console) {
  printAt(console, kMenuMarkerRow, kMenuMarkerColumn, kMenuMarker);
}

void hideMenuMarker(Console& console) {
  printAt(console, kMenuMarkerRow, kMenuMarkerColumn, blanks(kMenuMarker.size()));
}

void showSectionMarker(Console& console, Section section) {
  switch (section) {
    case Section::toroid1:
      printAt(console, kSectionMarkerRow, 6, " --------------");
      break;
    case Section::toroid2:
      printAt(console, kSectionMarkerRow, 31, " --------------");
      break;
    case Section::airGap:
      printAt(console, kSectionMarkerRow, 57, " ------------------");
      break;
    case Section::menuLevel:
      break;
  }
}

}  // namespace yelt
