#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/printed_report.h"
#include "support/session.h"

namespace yelt::test {
namespace {

const std::string kHeading = printedHeading("2024-03-09", "14:05:08");

class ReportSessionTest : public SessionTest {
 protected:
  // Types the inputs of all three sections and goes back to the menu level: section 1 Al 50,
  // N 10; section 2 Do 25.5, Di 12.25, h 6, mu 2000, N 20; section 3 A 78.5, s 0.5, l 100,
  // mu 2000, N 30.
  void typeInputs() {
    type("1");
    type("a50\r");
    type("n10\r");
    type(key::tab);
    type("o25.5\r");
    type("i12.25\r");
    type("h6\r");
    type("u2000\r");
    type("n20\r");
    type(key::tab);
    type("a78.5\r");
    type("s.5\r");
    type("l100\r");
    type("m2000\r");
    type("n30\r");
    type(key::escape);
  }

  // The inductance as the main screen shows it: the field after "-> L =" and its unit.
  std::string shownInductance(int row, int column) const { return screenText(row, column + 6, 10); }

  std::string toroid1Block() const {
    return printedBlock({
        "         Toroids inductance                                 L =" + shownInductance(10, 5),
        "",
        "                           Al-value:   Al =   50 nH    ",
        "                                        N =   10       ",
        "",
    });
  }
};

TEST_F(ReportSessionTest, HeadingAndTheBlockOfEachSectionArePrintedWithTheValuesAsStored) {
  typeInputs();
  type("1");
  type(key::f5);
  type(key::f6);
  type(key::escape);
  type("2");
  type(key::f6);
  type(key::tab);
  type(key::f6);
  ASSERT_EQ(run(), std::nullopt);
  ASSERT_EQ(shownInductance(10, 5), "   5.00 uH");
  const std::string toroid2Block = printedBlock({
      "         Toroids inductance                                 L =" + shownInductance(11, 30),
      "",
      "                          (relative)   mu = 2000           Do =   25.5 mm ",
      "                                        N =   20           Di =   12.3 mm ",
      "                                                            h =    6.0 mm ",
  });
  const std::string airGapBlock = printedBlock({
      "         High-mu core with an air-gap                       L =" + shownInductance(11, 57),
      "",
      "                          (relative)   mu = 2000            A =   78.5 mm^2 ",
      "                                        N =   30      core: l =  100.0 mm ",
      "                                                      gap:  s =   0.50 mm ",
  });
  EXPECT_EQ(printed(), kHeading + toroid1Block() + toroid2Block + airGapBlock);
  EXPECT_EQ(printerDevice().openCount(), 1);
}

TEST_F(ReportSessionTest, PrintingChangesNeitherTheScreenNorTheValues) {
  typeInputs();
  type("1");
  ASSERT_EQ(run(), std::nullopt);
  const std::vector<std::string> rows = screen();
  const DesignValues before = values();
  const int cursorRow = console().cursorRow(), cursorColumn = console().cursorColumn();

  typeInputs();
  type("1");
  type(key::f5);
  type(key::f6);
  type(key::f6);
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(printed(), kHeading + toroid1Block() + toroid1Block());
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(screenRow(row), rows[row - 1]) << "row " << row;
  EXPECT_EQ(values(), before);
  EXPECT_EQ(console().cursorRow(), cursorRow);
  EXPECT_EQ(console().cursorColumn(), cursorColumn);
}

TEST_F(ReportSessionTest, MissingPrinterTakesTheFailureRouteAndTheNextKeyTriesAgain) {
  printerDevice().failOpening(ErrorCode::deviceUnavailable);
  terminal().onPresent([this](const Console&) {
    if (printerDevice().openCount() > 0) printerDevice().stopFailing();
  });
  type("1");
  type(key::f5);
  type(key::f5);  // at the menu level after the failure route: nothing
  type("1");
  type(key::f5);
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(printed(), kHeading);
  EXPECT_EQ(printerDevice().openCount(), 2);
}

TEST_F(ReportSessionTest, FailureMidBlockKeepsWhatWasPrintedAndTheValues) {
  typeInputs();
  type("1");
  ASSERT_EQ(run(), std::nullopt);
  const DesignValues before = values();

  printerDevice().failAtByte(100, ErrorCode::outOfPaper);
  terminal().onPresent([this](const Console&) {
    if (printed().size() == 100) printerDevice().stopFailing();
  });
  typeInputs();
  type("1");
  type(key::f6);
  type("1");
  type(key::f6);
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(printed(), toroid1Block().substr(0, 100) + "\r\n" + toroid1Block());
  EXPECT_EQ(values(), before);
}

}  // namespace
}  // namespace yelt::test
