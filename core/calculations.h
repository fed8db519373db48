#pragma once

// The three inductance calculations and the turns number from an inductance. Each works in
// place on the design values (single-precision constants, evaluation in double, rounding to
// single at every store) and gives an outcome: the result line to show, or the run-time
// failure that stopped it. A failure keeps what was stored before the failing step; the
// field of that step, the unit flag and the screen stay as they were.

#include <optional>
#include <string>
#include <string_view>

#include "console/runtime_error.h"
#include "core/design_values.h"

namespace yelt {

// Shown in place of a result that cannot stand, and during a full drawing for a
// calculation that fails.
inline constexpr std::string_view kInvalidResultLine = "-> L = ******* uH    ";

// The line a calculation shows, at its row and column.
struct ResultLine {
  int row = 0;
  int column = 0;
  std::string text;

  friend bool operator==(const ResultLine&, const ResultLine&) = default;
};

struct CalculationOutcome {
  ResultLine line;                   // the line shown; when failed, its place only
  std::optional<ErrorCode> failure;  // the run-time error that stopped the calculation
};

CalculationOutcome calcToroid1Inductance(DesignValues& values);
CalculationOutcome calcToroid1Turns(DesignValues& values);
CalculationOutcome calcToroid2Inductance(DesignValues& values);
CalculationOutcome calcAirGapInductance(DesignValues& values);

}  // namespace yelt
