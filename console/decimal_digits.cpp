#include "console/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace yelt {
namespace {

// Decimals needed for the exact expansion: the place of the value's lowest set bit.
int exactFractionDigits(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int binaryExponent = -149;  // of the mantissa's unit for subnormals
  if (biasedExponent != 0) {
    mantissa |= 0x800000;
    binaryExponent = biasedExponent - 150;
  }
  if (mantissa == 0) return 0;
  binaryExponent += std::countr_zero(mantissa);
  return std::max(0, -binaryExponent);
}

void dropTrailingZeros(DecimalDigits& number) {
  while (number.count > 0 && number.digits[number.count - 1] == '0') --number.count;
}

}  // namespace

float nearestFinite(float value) {
  if (std::isnan(value)) return 0;
  constexpr float largest = std::numeric_limits<float>::max();
  return std::clamp(value, -largest, largest);
}

DecimalDigits exactDecimal(float value) {
  // Largest text: 39 integer digits, the point and 149 decimals.
  std::array<char, 192> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                    std::chars_format::fixed, exactFractionDigits(value));
  DecimalDigits number;
  bool beforePoint = true;
  for (const char* character = text.data(); character != result.ptr; ++character) {
    if (*character == '.') {
      beforePoint = false;
    } else if (number.count > 0 || *character != '0') {
      number.digits[number.count++] = *character;
      if (beforePoint) ++number.pointPosition;
    } else if (!beforePoint) {
      --number.pointPosition;
    }
  }
  dropTrailingZeros(number);
  return number;
}

void roundHalfAwayFromZero(DecimalDigits& number, int keptDigits) {
  if (keptDigits >= number.count) return;
  const bool roundsUp = keptDigits >= 0 && number.digits[keptDigits] >= '5';
  number.count = std::max(0, keptDigits);
  if (roundsUp) {
    int place = number.count - 1;
    while (place >= 0 && number.digits[place] == '9') --place;
    if (place >= 0) {
      ++number.digits[place];
      number.count = place + 1;
    } else {
      // Every kept digit was 9 (or none was kept): the carry makes a new leading digit.
      number.digits[0] = '1';
      number.count = 1;
      ++number.pointPosition;
    }
  }
  dropTrailingZeros(number);
}

void appendExponent(std::string& text, int exponent) {
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  std::array<char, 12> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  text.append(digits.data(), result.ptr);
}

}  // namespace yelt
