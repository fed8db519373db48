#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace yelt::test {
namespace {

class MainScreenTest : public SessionTest {};

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST_F(MainScreenTest, FirstRunDrawsTheFrameInItsColours) {
  ASSERT_EQ(run(), std::nullopt);

  const std::string title = " Toroidal inductor design ";
  EXPECT_EQ(screenRow(1), std::string(25, '\xB0') + title + std::string(29, '\xB0'));
  for (int column = 1; column <= 80; ++column) {
    const bool inTitle = column >= 26 && column < 26 + static_cast<int>(title.size());
    EXPECT_EQ(screenCell(1, column).attribute, inTitle ? 3 : 14) << "row 1, column " << column;
    EXPECT_EQ(screenCell(29, column), (Cell{'_', 14})) << "row 29, column " << column;
  }
  const std::string status =
      "    < F1 > : info      < F2 > : Al data      < F7 > : exit             yelt1 ";
  EXPECT_EQ(screenRow(30), status + blanks(3));
  for (int column = 1; column <= 77; ++column) {
    EXPECT_EQ(screenCell(30, column).attribute, 3) << "row 30, column " << column;
  }
  EXPECT_EQ(screenRow(4), blanks(5) + " 1. Toroid 1 :" + blanks(10) +
                              "   2. Toroid 2 :" + blanks(11) + " 3. Core w. airgap :" + blanks(4));
  EXPECT_EQ(screenCell(4, 7).attribute, 7);

  EXPECT_EQ(console().paletteColor(0), (PaletteColor{0, 0, 40}));
  EXPECT_EQ(console().paletteColor(3), (PaletteColor{0, 50, 40}));
  EXPECT_EQ(console().paletteColor(14), (PaletteColor{50, 50, 0}));
  EXPECT_EQ(console().paletteColor(7), (PaletteColor{42, 42, 42}));
  EXPECT_EQ(console().color(), 7);
  EXPECT_EQ(console().viewTop(), 1);
  EXPECT_EQ(console().viewBottom(), 28);
}

TEST_F(MainScreenTest, MenuLevelShowsItsMarkerAndTheOtherRowsStayEmpty) {
  ASSERT_EQ(run(), std::nullopt);

  EXPECT_EQ(screenRow(2), blanks(24) + " " + std::string(26, '-') + " " + blanks(28));
  for (int row : {3, 5, 12, 13, 14, 20, 28}) EXPECT_EQ(screenRow(row), blanks(80)) << row;
}

}  // namespace
}  // namespace yelt::test
