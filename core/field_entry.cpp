#include "core/field_entry.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "console/line_entry.h"
#include "console/number_template.h"
#include "core/calculations.h"
#include "core/main_screen.h"

namespace yelt {

namespace {

// A text at the entry row, from a column on.
struct EntryRowText {
  int column = 0;
  std::string_view text;  // empty: nothing written
};

// Where and how an entered value is shown again.
struct ShownField {
  int row;
  int column;
  NumberTemplate numberTemplate;
};

// One entry: what is written at the entry row, where the value is shown again and which
// calculation follows.
struct FieldEntry {
  Field field;
  float DesignValues::*value;
  EntryRowText label;
  EntryRowText prompt;
  ShownField shownAgain;
  CalculationOutcome (*calculation)(DesignValues&);
};

using V = DesignValues;

// Every field's entry, in the order of Field: section 1, section 2, section 3.
constexpr FieldEntry kEntries[] = {
    {Field::c1Al,
     &V::c1Al,
     {},
     {5, "   Al / nH  : "},
     {6, 5, NumberTemplate("  Al =####.## nH      ")},
     calcToroid1Inductance},
    {Field::c1N,
     &V::c1N,
     {},
     {5, "   N  : "},
     {7, 5, NumberTemplate("   N =#######         ")},
     calcToroid1Inductance},
    {Field::c1L,
     &V::c1L,
     {},
     {5, "   L / uH :"},
     {10, 5, NumberTemplate("   L =####.## uH    ")},
     calcToroid1Turns},
    {Field::c2Do,
     &V::c2Do,
     {},
     {30, "  Do / mm  : "},
     {6, 30, NumberTemplate("  Do =####.## mm      ")},
     calcToroid2Inductance},
    {Field::c2Di,
     &V::c2Di,
     {},
     {30, "  Di / mm  : "},
     {7, 30, NumberTemplate("  Di =####.## mm      ")},
     calcToroid2Inductance},
    {Field::c2H,
     &V::c2H,
     {},
     {30, "   h / mm  : "},
     {8, 30, NumberTemplate("   h =####.## mm      ")},
     calcToroid2Inductance},
    {Field::c2Mu,
     &V::c2Mu,
     {32, "\xE6"},
     {33, "r : "},
     {9, 32, NumberTemplate("\xE6r =#######  ")},
     calcToroid2Inductance},
    {Field::c2N,
     &V::c2N,
     {},
     {30, "   N  : "},
     {10, 30, NumberTemplate("   N =#######        ")},
     calcToroid2Inductance},
    {Field::c3A,
     &V::c3A,
     {57, "   A / mm\xFD"},
     {68, " : "},
     {6, 57, NumberTemplate("   A =####.## mm\xFD")},
     calcAirGapInductance},
    {Field::c3S,
     &V::c3S,
     {},
     {57, "   s / mm  : "},
     {7, 57, NumberTemplate("   s =####.## mm   ")},
     calcAirGapInductance},
    {Field::c3Len,
     &V::c3Len,
     {},
     {57, "   l / mm  : "},
     {8, 57, NumberTemplate("   l =####.## mm   ")},
     calcAirGapInductance},
    {Field::c3Mu,
     &V::c3Mu,
     {59, "\xE6"},
     {60, "r : "},
     {9, 59, NumberTemplate("\xE6r =####### ")},
     calcAirGapInductance},
    {Field::c3N,
     &V::c3N,
     {},
     {57, "   N  : "},
     {10, 57, NumberTemplate("   N =#######      ")},
     calcAirGapInductance},
};

constexpr bool entriesInFieldOrder() {
  if (std::size(kEntries) != static_cast<std::size_t>(Field::c3N) + 1) return false;
  for (std::size_t index = 0; index < std::size(kEntries); ++index) {
    if (kEntries[index].field != static_cast<Field>(index)) return false;
  }
  return true;
}
static_assert(entriesInFieldOrder(), "kEntries holds one entry per Field, in its order");

const FieldEntry& entryOf(Field field) {
  return kEntries[static_cast<std::size_t>(field)];
}

}  // namespace

void enterField(Console& console, DesignValues& values, Field field) {
  const FieldEntry& entry = entryOf(field);
  if (!entry.label.text.empty()) {
    console.moveCursor(kEntryRow, entry.label.column);
    console.printLine(entry.label.text);
  }
  console.moveCursor(kEntryRow, entry.prompt.column);
  values.*entry.value = inputNumber(console, entry.prompt.text, true);
  console.moveCursor(entry.shownAgain.row, entry.shownAgain.column);
  console.printWithTemplate(entry.shownAgain.numberTemplate, {values.*entry.value});
  showCalculation(console, entry.calculation(values));
}

}  // namespace yelt
