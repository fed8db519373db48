#include "console/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yelt {
namespace {

LocalTime at(int hour, int minute, int second, int hundredths) {
  return {.year = 2024,
          .month = 3,
          .day = 5,
          .hour = hour,
          .minute = minute,
          .second = second,
          .hundredths = hundredths};
}

TEST(ClockTest, TimeTextRoundsToTheNearestSecondWithoutCarryingPastTheHours) {
  struct Case {
    LocalTime time;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {at(14, 7, 33, 0), "14:07:33"},   {at(12, 0, 59, 49), "12:00:59"},
      {at(12, 0, 59, 50), "12:01:00"},  {at(9, 59, 59, 99), "10:00:00"},
      {at(23, 59, 59, 50), "24:00:00"}, {at(23, 59, 59, 49), "23:59:59"},
      {at(0, 0, 0, 0), "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(timeText(c.time), c.expected);
}

TEST(ClockTest, DateTextIsMonthDayYearWithLeadingZeros) {
  EXPECT_EQ(dateText(at(23, 59, 59, 50)), "03-05-2024");
  EXPECT_EQ(dateText({.year = 2099, .month = 12, .day = 31}), "12-31-2099");
}

TEST(ClockTest, SystemClockReadsAPlausibleLocalTime) {
  SystemClock clock;
  const LocalTime now = clock.now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.hundredths >= 0 && now.hundredths <= 99);
  EXPECT_EQ(dateText(now).size(), 10u);
  EXPECT_EQ(timeText(now).size(), 8u);
}

}  // namespace
}  // namespace yelt
