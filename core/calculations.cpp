#include "core/calculations.h"

#include <cmath>
#include <span>

#include "console/number_template.h"

namespace yelt {

namespace {

constexpr float kThousand = 1000;  // Al scaling, the unit limit and the division to mH
constexpr float kAirGapFactor = 0.001257f;
constexpr float kToroid2Factor = 0.0002f;
constexpr float kAirGapGuard = 0.00001f;     // replaces a zero permeability or gap
constexpr float kDiameterGuard = 0.000001f;  // replaces a zero diameter

// The smallest magnitude that rounds to beyond the largest single.
constexpr double kSingleOverflowLimit = 0x1.ffffffp+127;

constexpr NumberTemplate kMillihenryLine("-> L =####.## mH   ");
constexpr NumberTemplate kToroid1MicrohenryLine("-> L =####.## uH    ");
constexpr NumberTemplate kMicrohenryLine("-> L =####.## uH   ");
constexpr NumberTemplate kToroid1TurnsLine("   N =#######.#       ");

// A value rounded for its store, or nothing when it is beyond the single range.
std::optional<float> roundToSingle(double value) {
  if (!(std::fabs(value) < kSingleOverflowLimit)) return std::nullopt;
  return static_cast<float>(value);
}

double square(float value) {
  return static_cast<double>(value) * value;
}

std::string templateLine(NumberTemplate numberTemplate, float value) {
  return fillTemplate(numberTemplate, std::span<const float>(&value, 1));
}

CalculationOutcome shown(int row, int column, std::string text) {
  return {{row, column, std::move(text)}, std::nullopt};
}

CalculationOutcome failed(int row, int column, ErrorCode error) {
  return {{row, column, {}}, error};
}

// Moves an inductance above 1000 uH to millihenry, sets its unit flag and gives its line.
std::string chooseUnit(float& inductance, std::int16_t& unit, NumberTemplate microhenryLine) {
  if (inductance > kThousand) {
    inductance = static_cast<float>(static_cast<double>(inductance) / kThousand);
    unit = millihenry;
    return templateLine(kMillihenryLine, inductance);
  }
  unit = microhenry;
  return templateLine(microhenryLine, inductance);
}

}  // namespace

CalculationOutcome calcToroid1Inductance(DesignValues& values) {
  constexpr int row = 10, column = 5;
  const auto inductance = roundToSingle(square(values.c1N) * values.c1Al / kThousand);
  if (!inductance) return failed(row, column, ErrorCode::overflow);
  values.c1L = *inductance;
  if (!(values.c1L > 0)) return shown(row, column, std::string(kInvalidResultLine));
  return shown(row, column, chooseUnit(values.c1L, values.c1Unit, kToroid1MicrohenryLine));
}

CalculationOutcome calcToroid1Turns(DesignValues& values) {
  constexpr int row = 7, column = 5;
  if (values.c1Al == 0) return failed(row, column, ErrorCode::divisionByZero);
  const double radicand = static_cast<double>(values.c1L) / values.c1Al * kThousand;
  if (radicand < 0) return failed(row, column, ErrorCode::illegalFunctionCall);
  const auto turns = roundToSingle(std::sqrt(radicand));
  if (!turns) return failed(row, column, ErrorCode::overflow);
  values.c1N = *turns;
  values.c1Unit = microhenry;
  return shown(row, column, templateLine(kToroid1TurnsLine, values.c1N));
}

CalculationOutcome calcToroid2Inductance(DesignValues& values) {
  constexpr int row = 11, column = 30;
  if (values.c2Di == 0) values.c2Di = kDiameterGuard;
  if (values.c2Do == 0) values.c2Do = kDiameterGuard;
  const double ratio = static_cast<double>(values.c2Do) / values.c2Di;
  if (!(ratio > 0)) return failed(row, column, ErrorCode::illegalFunctionCall);
  const auto inductance = roundToSingle(square(values.c2N) * std::log(ratio) * values.c2Mu *
                                        values.c2H * kToroid2Factor);
  if (!inductance) return failed(row, column, ErrorCode::overflow);
  values.c2L = *inductance;
  return shown(row, column, chooseUnit(values.c2L, values.c2Unit, kMicrohenryLine));
}

CalculationOutcome calcAirGapInductance(DesignValues& values) {
  constexpr int row = 11, column = 57;
  if (values.c3Mu == 0) values.c3Mu = kAirGapGuard;
  const auto gap = roundToSingle(static_cast<double>(values.c3Len) / values.c3Mu + values.c3S);
  if (!gap) return failed(row, column, ErrorCode::overflow);
  const float d = *gap == 0 ? kAirGapGuard : *gap;
  const auto inductance = roundToSingle(square(values.c3N) * values.c3A / d * kAirGapFactor);
  if (!inductance) return failed(row, column, ErrorCode::overflow);
  values.c3L = *inductance;
  if (d == kAirGapGuard || values.c3Mu == kAirGapGuard) {
    return shown(row, column, std::string(kInvalidResultLine));
  }
  return shown(row, column, chooseUnit(values.c3L, values.c3Unit, kMicrohenryLine));
}

}  // namespace yelt
