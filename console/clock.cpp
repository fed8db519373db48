#include "console/clock.h"

#include <charconv>
#include <ctime>

namespace yelt {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kHalfSecondInHundredths = 50;

// Appends the digits of a non-negative value, with leading zeros to `width` digits.
void appendDigits(std::string& text, int value, int width) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = static_cast<int>(end - digits);
  if (length < width) text.append(static_cast<std::size_t>(width - length), '0');
  text.append(digits, end);
}

}  // namespace

// A clock that cannot be read gives the default LocalTime, the date of an unset PC clock.
LocalTime SystemClock::now() {
  timespec instant{};
  std::tm local{};
  if (clock_gettime(CLOCK_REALTIME, &instant) != 0 || !localtime_r(&instant.tv_sec, &local)) {
    return {};
  }
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .hundredths = static_cast<int>(instant.tv_nsec / 10'000'000)};
}

std::string dateText(Clock& clock) {
  const LocalTime time = clock.now();
  std::string text;
  appendDigits(text, time.month, 2);
  text += '-';
  appendDigits(text, time.day, 2);
  text += '-';
  appendDigits(text, time.year, 4);
  return text;
}

std::string timeText(Clock& clock) {
  const LocalTime time = clock.now();
  int seconds = time.hour * kSecondsPerHour + time.minute * kSecondsPerMinute + time.second;
  if (time.hundredths >= kHalfSecondInHundredths) ++seconds;
  std::string text;
  appendDigits(text, seconds / kSecondsPerHour, 2);
  text += ':';
  appendDigits(text, seconds % kSecondsPerHour / kSecondsPerMinute, 2);
  text += ':';
  appendDigits(text, seconds % kSecondsPerMinute, 2);
  return text;
}

}  // namespace yelt
