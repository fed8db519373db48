#include "report/report.h"

#include <gtest/gtest.h>

#include <string>

#include "console/memory_printer.h"
#include "console/runtime_error.h"

namespace yelt {
namespace {

const std::string kHeading =
    "         Toroid inductor design \r\n"
    "         ---------------------------------------\r\n"
    "\r\n"
    "         Date: 2024-03-05         Time: 14:07:33\r\n"
    "\r\n";

class ReportTest : public ::testing::Test {
 protected:
  MemoryPrinterDevice device;
  PrinterChannel printer{device};
  FixedClock clock{{.year = 2024,
                    .month = 3,
                    .day = 5,
                    .hour = 14,
                    .minute = 7,
                    .second = 33,
                    .hundredths = 20}};
};

TEST_F(ReportTest, HeadingIsTitleRuleDateAndTime) {
  printReportHeading(printer, clock);
  EXPECT_EQ(device.bytes(), kHeading);
  printReportHeading(printer, clock);
  EXPECT_EQ(device.bytes(), kHeading + kHeading);
}

TEST_F(ReportTest, HeadingCutShortByTheDeviceStartsAfreshOnANewLine) {
  device.failAtByte(20, ErrorCode::outOfPaper);
  EXPECT_THROW(printReportHeading(printer, clock), RuntimeError);
  ASSERT_EQ(device.bytes(), kHeading.substr(0, 20));
  device.stopFailing();
  printReportHeading(printer, clock);
  EXPECT_EQ(device.bytes(), kHeading.substr(0, 20) + "\r\n" + kHeading);
}

TEST_F(ReportTest, HeadingWithoutAPrinterSendsNothing) {
  device.failOpening(ErrorCode::deviceUnavailable);
  EXPECT_THROW(printReportHeading(printer, clock), RuntimeError);
  EXPECT_EQ(device.bytes(), "");
}

}  // namespace
}  // namespace yelt
