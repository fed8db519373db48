#include "console/number_text.h"

namespace yelt {

std::string formatNumberText(float) {
  return "0";
}
std::string formatNumberText(std::int16_t) {
  return "0";
}
ScannedNumber scanNumber(std::string_view, NumberKind) {
  return {};
}
double readNumberField(std::istream&, NumberKind) {
  throw RuntimeError(ErrorCode::inputPastEndOfFile);
}
EntryNumber parseEntryNumber(std::string_view) {
  return {};
}

}  // namespace yelt
