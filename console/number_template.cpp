#include "console/number_template.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/decimal_digits.h"
#include "console/runtime_error.h"

namespace yelt {
namespace {

// Where a numeric field stands in a template and its shape.
struct TemplateField {
  std::size_t start = 0;
  std::size_t end = 0;  // index after the field
  int places = 0;
  int decimals = 0;
};

std::size_t runOfHashes(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && text[end] == '#') ++end;
  return end - from;
}

// The first field at or after `from`: a run of "#", then "." and more "#" when they follow.
std::optional<TemplateField> findField(std::string_view text, std::size_t from) {
  const std::size_t start = text.find('#', from);
  if (start == std::string_view::npos) return std::nullopt;
  TemplateField field;
  field.start = start;
  field.places = static_cast<int>(runOfHashes(text, start));
  field.end = start + field.places;
  if (field.end + 1 < text.size() && text[field.end] == '.' && text[field.end + 1] == '#') {
    field.decimals = static_cast<int>(runOfHashes(text, field.end + 1));
    field.end += 1 + field.decimals;
  }
  return field;
}

void appendDigits(std::string& text, const DecimalDigits& number, int from, int count) {
  for (int index = from; index < from + count; ++index) text += number.digitAt(index);
}

void appendDecimals(std::string& text, const DecimalDigits& number, int decimals) {
  if (decimals == 0) return;
  text += '.';
  appendDigits(text, number, number.pointPosition, decimals);
}

// The number in the field's own width, or up to four positions wider after "%".
std::string fixedLayout(const DecimalDigits& rounded, bool negative, int integerDigits, int places,
                        int decimals) {
  const int sign = negative ? 1 : 0;
  std::string text;
  if (integerDigits + sign > places) {
    text += '%';
  } else if (integerDigits > 0) {
    text.append(places - integerDigits - sign, ' ');
  } else if (sign < places) {
    text.append(places - sign - 1, ' ');
  }
  if (negative) text += '-';
  if (integerDigits > 0) {
    appendDigits(text, rounded, 0, integerDigits);
  } else if (sign < places) {
    text += '0';
  }
  appendDecimals(text, rounded, decimals);
  return text;
}

// "%", the sign or a blank, then places - 1 digits before the point, the decimals and the
// power of ten.
std::string scientificLayout(DecimalDigits number, bool negative, int places, int decimals) {
  int digitsBeforePoint = std::max(0, places - 1);
  if (digitsBeforePoint + decimals == 0) digitsBeforePoint = 1;
  roundHalfAwayFromZero(number, digitsBeforePoint + decimals);
  std::string text = negative ? "%-" : "% ";
  appendDigits(text, number, 0, digitsBeforePoint);
  if (decimals > 0) {
    text += '.';
    appendDigits(text, number, digitsBeforePoint, decimals);
  }
  appendExponent(text, number.pointPosition - digitsBeforePoint);
  return text;
}

}  // namespace

std::string formatTemplateField(float value, int places, int decimals) {
  places = std::max(0, places);
  decimals = std::max(0, decimals);
  value = nearestFinite(value);
  const DecimalDigits exact = exactDecimal(value);
  DecimalDigits rounded = exact;
  roundHalfAwayFromZero(rounded, exact.pointPosition + decimals);
  const bool negative = value < 0;
  const int integerDigits = rounded.isZero() ? 0 : std::max(0, rounded.pointPosition);
  if (integerDigits + (negative ? 1 : 0) > places + 4) {
    return scientificLayout(exact, negative, places, decimals);
  }
  return fixedLayout(rounded, negative, integerDigits, places, decimals);
}

std::string fillTemplate(UsingTemplate usingTemplate, std::span<const float> values) {
  const std::string_view text = usingTemplate.text();
  if (values.empty()) return std::string(text.substr(0, text.find('#')));
  std::string output;
  std::size_t position = 0;
  for (const float value : values) {
    std::optional<TemplateField> field = findField(text, position);
    if (!field) {
      // The template ended after the last field: the next value starts it again.
      position = 0;
      field = findField(text, position);
      if (!field) throw RuntimeError(ErrorCode::illegalFunctionCall);
    }
    output.append(text.substr(position, field->start - position));
    output += formatTemplateField(value, field->places, field->decimals);
    const std::optional<TemplateField> next = findField(text, field->end);
    position = next ? next->start : text.size();
    output.append(text.substr(field->end, position - field->end));
  }
  return output;
}

}  // namespace yelt
