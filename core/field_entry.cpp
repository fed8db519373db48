#include "core/field_entry.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/line_entry.h"
#include "console/number_template.h"
#include "core/calculations.h"
#include "core/main_screen.h"

namespace yelt {

namespace {

// One entry: what is written at the prompt row, where the value is shown again and which
// calculation follows.
struct FieldEntry {
  Field field;
  float DesignValues::*value;
  std::string_view label;  // empty: no label
  int labelColumn;
  std::string_view prompt;
  int promptColumn;
  int row;  // where the value is shown again
  int column;
  UsingTemplate showAgain;
  CalculationOutcome (*calculation)(DesignValues&);
};

constexpr FieldEntry kToroid1Entries[] = {
    {Field::c1Al,
     &DesignValues::c1Al,
     {},
     0,
     "   Al / nH  : ",
     5,
     6,
     5,
     UsingTemplate("  Al =####.## nH      "),
     calcToroid1Inductance},
    {Field::c1N,
     &DesignValues::c1N,
     {},
     0,
     "   N  : ",
     5,
     7,
     5,
     UsingTemplate("   N =#######         "),
     calcToroid1Inductance},
    {Field::c1L,
     &DesignValues::c1L,
     {},
     0,
     "   L / uH :",
     5,
     10,
     5,
     UsingTemplate("   L =####.## uH    "),
     calcToroid1Turns},
};

constexpr FieldEntry kToroid2Entries[] = {
    {Field::c2Do,
     &DesignValues::c2Do,
     {},
     0,
     "  Do / mm  : ",
     30,
     6,
     30,
     UsingTemplate("  Do =####.## mm      "),
     calcToroid2Inductance},
    {Field::c2Di,
     &DesignValues::c2Di,
     {},
     0,
     "  Di / mm  : ",
     30,
     7,
     30,
     UsingTemplate("  Di =####.## mm      "),
     calcToroid2Inductance},
    {Field::c2H,
     &DesignValues::c2H,
     {},
     0,
     "   h / mm  : ",
     30,
     8,
     30,
     UsingTemplate("   h =####.## mm      "),
     calcToroid2Inductance},
    {Field::c2Mu, &DesignValues::c2Mu, "\xE6", 32, "r : ", 33, 9, 32,
     UsingTemplate("\xE6r =#######  "), calcToroid2Inductance},
    {Field::c2N,
     &DesignValues::c2N,
     {},
     0,
     "   N  : ",
     30,
     10,
     30,
     UsingTemplate("   N =#######        "),
     calcToroid2Inductance},
};

constexpr FieldEntry kAirGapEntries[] = {
    {Field::c3A, &DesignValues::c3A, "   A / mm\xFD", 57, " : ", 68, 6, 57,
     UsingTemplate("   A =####.## mm\xFD"), calcAirGapInductance},
    {Field::c3S,
     &DesignValues::c3S,
     {},
     0,
     "   s / mm  : ",
     57,
     7,
     57,
     UsingTemplate("   s =####.## mm   "),
     calcAirGapInductance},
    {Field::c3Len,
     &DesignValues::c3Len,
     {},
     0,
     "   l / mm  : ",
     57,
     8,
     57,
     UsingTemplate("   l =####.## mm   "),
     calcAirGapInductance},
    {Field::c3Mu, &DesignValues::c3Mu, "\xE6", 59, "r : ", 60, 9, 59,
     UsingTemplate("\xE6r =####### "), calcAirGapInductance},
    {Field::c3N,
     &DesignValues::c3N,
     {},
     0,
     "   N  : ",
     57,
     10,
     57,
     UsingTemplate("   N =#######      "),
     calcAirGapInductance},
};

const FieldEntry& entryOf(Field field) {
  const auto isFor = [field](const FieldEntry& entry) { return entry.field == field; };
  if (const auto* e = std::ranges::find_if(kToroid1Entries, isFor);
      e != std::end(kToroid1Entries)) {
    return *e;
  }
  if (const auto* e = std::ranges::find_if(kToroid2Entries, isFor);
      e != std::end(kToroid2Entries)) {
    return *e;
  }
  return *std::ranges::find_if(kAirGapEntries, isFor);
}

}  // namespace

void enterField(Console& console, DesignValues& values, Field field) {
  const FieldEntry& entry = entryOf(field);
  if (!entry.label.empty()) {
    console.moveCursor(kEntryRow, entry.labelColumn);
    console.printLine(entry.label);
  }
  console.moveCursor(kEntryRow, entry.promptColumn);
  values.*entry.value = inputNumber(console, entry.prompt, true);
  console.moveCursor(entry.row, entry.column);
  console.printWithTemplate(entry.showAgain, {values.*entry.value});
  showCalculation(console, entry.calculation(values));
}

}  // namespace yelt
