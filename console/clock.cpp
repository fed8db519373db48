#include "console/clock.h"

namespace yelt {

LocalTime SystemClock::now() {
  return {};
}
std::string dateText(Clock&) {
  return "01-01-1980";
}
std::string timeText(Clock&) {
  return "00:00:00";
}

}  // namespace yelt
