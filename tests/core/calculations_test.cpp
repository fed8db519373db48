#include "core/calculations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace yelt {
namespace {

using Calculation = CalculationOutcome (*)(DesignValues&);

// Every float field as the single nearest to its expected decimal (within 4 ulps), every
// unit flag exactly.
void expectValues(const DesignValues& actual, const DesignValues& expected) {
  const auto floats = {&DesignValues::c1Al, &DesignValues::c1N,  &DesignValues::c1L,
                       &DesignValues::c2Do, &DesignValues::c2Di, &DesignValues::c2H,
                       &DesignValues::c2Mu, &DesignValues::c2N,  &DesignValues::c2L,
                       &DesignValues::c3A,  &DesignValues::c3S,  &DesignValues::c3Len,
                       &DesignValues::c3Mu, &DesignValues::c3N,  &DesignValues::c3L};
  for (const auto field : floats) EXPECT_FLOAT_EQ(actual.*field, expected.*field);
  EXPECT_EQ(actual.c1Unit, expected.c1Unit);
  EXPECT_EQ(actual.c2Unit, expected.c2Unit);
  EXPECT_EQ(actual.c3Unit, expected.c3Unit);
}

struct ShownCase {
  const char* name;
  Calculation calculation;
  DesignValues before;
  DesignValues after;
  ResultLine line;
};

DesignValues toroid1(float al, float n, float l = 0, std::int16_t unit = 0) {
  return {.c1Al = al, .c1N = n, .c1L = l, .c1Unit = unit};
}

DesignValues toroid2(float outer, float inner, float h, float mu, float n, float l = 0,
                     std::int16_t unit = 0) {
  return {.c2Do = outer, .c2Di = inner, .c2H = h, .c2Mu = mu, .c2N = n, .c2L = l, .c2Unit = unit};
}

DesignValues airGap(float a, float s, float len, float mu, float n, float l = 0,
                    std::int16_t unit = 0) {
  return {.c3A = a, .c3S = s, .c3Len = len, .c3Mu = mu, .c3N = n, .c3L = l, .c3Unit = unit};
}

const std::string kInvalid(kInvalidResultLine);

TEST(CalculationsTest, ShowTheirResultsAndStoreWhatTheyComputed) {
  const ShownCase cases[] = {
      {"10 turns on Al 100",
       calcToroid1Inductance,
       toroid1(100, 10, 0, 1),
       toroid1(100, 10, 10, 0),
       {10, 5, "-> L =  10.00 uH    "}},
      {"negative turns square alike",
       calcToroid1Inductance,
       toroid1(100, -10),
       toroid1(100, -10, 10, 0),
       {10, 5, "-> L =  10.00 uH    "}},
      {"10000 uH become 10 mH",
       calcToroid1Inductance,
       toroid1(1000, 100),
       toroid1(1000, 100, 10, 1),
       {10, 5, "-> L =  10.00 mH   "}},
      {"exactly 1000 uH stay in uH",
       calcToroid1Inductance,
       toroid1(100, 100, 0, 1),
       toroid1(100, 100, 1000, 0),
       {10, 5, "-> L =1000.00 uH    "}},
      {"too wide for the field",
       calcToroid1Inductance,
       toroid1(10000000, 100),
       toroid1(10000000, 100, 100000, 1),
       {10, 5, "-> L =%100000.00 mH   "}},
      {"no turns: invalid, unit kept",
       calcToroid1Inductance,
       toroid1(100, 0, 5, 1),
       toroid1(100, 0, 0, 1),
       {10, 5, kInvalid}},
      {"negative Al: invalid, product kept",
       calcToroid1Inductance,
       toroid1(-5, 10, 5, 1),
       toroid1(-5, 10, -0.5f, 1),
       {10, 5, kInvalid}},
      {"turns from 500 uH",
       calcToroid1Turns,
       toroid1(1000, 0, 500, 1),
       toroid1(1000, 22.36068f, 500, 0),
       {7, 5, "   N =     22.4       "}},
      {"toroid 2",
       calcToroid2Inductance,
       toroid2(20, 10, 5, 2000, 10),
       toroid2(20, 10, 5, 2000, 10, 138.6294f, 0),
       {11, 30, "-> L = 138.63 uH   "}},
      {"diameters exchanged",
       calcToroid2Inductance,
       toroid2(10, 20, 5, 2000, 10, 0, 1),
       toroid2(10, 20, 5, 2000, 10, -138.6294f, 0),
       {11, 30, "-> L =-138.63 uH   "}},
      {"zero inner diameter replaced",
       calcToroid2Inductance,
       toroid2(20, 0, 5, 2000, 10),
       toroid2(20, 0.000001f, 5, 2000, 10, 3.362248f, 1),
       {11, 30, "-> L =   3.36 mH   "}},
      {"no permeability",
       calcToroid2Inductance,
       toroid2(20, 10, 5, 0, 10, 7, 1),
       toroid2(20, 10, 5, 0, 10, 0, 0),
       {11, 30, "-> L =   0.00 uH   "}},
      {"first run",
       calcToroid2Inductance,
       toroid2(0, 0, 0, 0, 0),
       toroid2(0.000001f, 0.000001f, 0, 0, 0),
       {11, 30, "-> L =   0.00 uH   "}},
      {"air gap",
       calcAirGapInductance,
       airGap(100, 1, 100, 2000, 100),
       airGap(100, 1, 100, 2000, 100, 1.197143f, 1),
       {11, 57, "-> L =   1.20 mH   "}},
      {"zero permeability replaced: invalid",
       calcAirGapInductance,
       airGap(100, 1, 100, 0, 100, 0, 1),
       airGap(100, 1, 100, 0.00001f, 100, 0.0001257f, 1),
       {11, 57, kInvalid}},
      {"permeability entered as 1E-5: invalid",
       calcAirGapInductance,
       airGap(100, 1, 100, 0.00001f, 100),
       airGap(100, 1, 100, 0.00001f, 100, 0.0001257f),
       {11, 57, kInvalid}},
      {"no core and no gap: d replaced, invalid",
       calcAirGapInductance,
       airGap(100, 0, 0, 2000, 10),
       airGap(100, 0, 0, 2000, 10, 1257000),
       {11, 57, kInvalid}},
      {"gap of 1E-5 alone: invalid",
       calcAirGapInductance,
       airGap(100, 0.00001f, 0, 2000, 10),
       airGap(100, 0.00001f, 0, 2000, 10, 1257000),
       {11, 57, kInvalid}},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignValues values = c.before;
    const CalculationOutcome outcome = c.calculation(values);
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_EQ(outcome.line, c.line);
    expectValues(values, c.after);
  }
}

struct FailedCase {
  const char* name;
  Calculation calculation;
  DesignValues before;
  DesignValues after;  // what was stored before the failing step
  ErrorCode failure;
};

TEST(CalculationsTest, FailuresKeepWhatWasStoredBeforeTheFailingStep) {
  const FailedCase cases[] = {
      {"inductance beyond the single range", calcToroid1Inductance, toroid1(100, 1e20f, 7, 1),
       toroid1(100, 1e20f, 7, 1), ErrorCode::overflow},
      {"turns with no Al-value", calcToroid1Turns, toroid1(0, 3, 100, 1), toroid1(0, 3, 100, 1),
       ErrorCode::divisionByZero},
      {"turns from 0 / 0", calcToroid1Turns, toroid1(0, 3, 0, 1), toroid1(0, 3, 0, 1),
       ErrorCode::divisionByZero},
      {"turns from a negative inductance", calcToroid1Turns, toroid1(1000, 3, -100, 1),
       toroid1(1000, 3, -100, 1), ErrorCode::illegalFunctionCall},
      {"turns beyond the single range", calcToroid1Turns, toroid1(1e-40f, 3, 3e38f, 1),
       toroid1(1e-40f, 3, 3e38f, 1), ErrorCode::overflow},
      {"negative diameter, zero one replaced", calcToroid2Inductance,
       toroid2(0, -10, 5, 2000, 10, 7, 1), toroid2(0.000001f, -10, 5, 2000, 10, 7, 1),
       ErrorCode::illegalFunctionCall},
      {"toroid 2 beyond the single range", calcToroid2Inductance,
       toroid2(20, 10, 1, 1, 1e30f, 7, 1), toroid2(20, 10, 1, 1, 1e30f, 7, 1), ErrorCode::overflow},
      {"gap beyond the single range, permeability replaced", calcAirGapInductance,
       airGap(100, 1, 1e35f, 0, 10, 7, 1), airGap(100, 1, 1e35f, 0.00001f, 10, 7, 1),
       ErrorCode::overflow},
      {"air gap beyond the single range", calcAirGapInductance,
       airGap(100, 1, 100, 2000, 1e20f, 7, 1), airGap(100, 1, 100, 2000, 1e20f, 7, 1),
       ErrorCode::overflow},
  };
  for (const FailedCase& c : cases) {
    SCOPED_TRACE(c.name);
    DesignValues values = c.before;
    EXPECT_EQ(c.calculation(values).failure, c.failure);
    expectValues(values, c.after);
  }
}

TEST(CalculationsTest, ResultsTooSmallForASingleBecomeZeroWithoutFailure) {
  DesignValues values = toroid1(1e-30f, 1e-10f);
  const CalculationOutcome outcome = calcToroid1Inductance(values);
  EXPECT_EQ(outcome.failure, std::nullopt);
  EXPECT_EQ(values.c1L, 0);
  EXPECT_EQ(outcome.line.text, kInvalid);
}

}  // namespace
}  // namespace yelt
