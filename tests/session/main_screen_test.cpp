#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/session.h"

namespace yelt::test {
namespace {

class MainScreenTest : public SessionTest {};

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

struct Placed {
  int column;
  std::string text;
};

// An 80-column row holding the texts at their columns, blanks elsewhere.
std::string rowOf(std::initializer_list<Placed> texts) {
  std::string row = blanks(80);
  for (const Placed& placed : texts) {
    row.replace(static_cast<std::size_t>(placed.column - 1), placed.text.size(), placed.text);
  }
  return row;
}

TEST_F(MainScreenTest, FirstRunShowsZerosAndTheResultsOfZeroValues) {
  ASSERT_EQ(run(), std::nullopt);

  const std::string expected[] = {
      rowOf(
          {{5, "  Al =   0.00 nH   "}, {30, "  Do =   0.00 mm   "}, {57, "   A =   0.00 mm\xFD"}}),
      rowOf(
          {{5, "   N =      0       "}, {30, "  Di =   0.00 mm   "}, {57, "   s =   0.00 mm   "}}),
      rowOf({{30, "   h =   0.00 mm   "}, {57, "   l =   0.00 mm   "}}),
      rowOf({{32, "\xE6r =      0  "}, {59, "\xE6r =      0 "}}),
      rowOf(
          {{5, "-> L = ******* uH    "}, {30, "   N =      0      "}, {57, "   N =      0      "}}),
      rowOf({{30, "-> L =   0.00 uH   "}, {57, "-> L = ******* uH    "}}),
  };
  for (int row = 6; row <= 11; ++row) EXPECT_EQ(screenRow(row), expected[row - 6]) << row;
  for (int row = 2; row <= 28; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell cell = screenCell(row, column);
      if (cell.code != ' ') {
        EXPECT_EQ(cell.attribute, 7) << row << ", " << column;
      }
    }
  }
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

TEST_F(MainScreenTest, TextScrollingTheViewLeavesTheFillRowAndTheStatusLineInPlace) {
  type("1a");
  for (int rejected = 0; rejected < 6; ++rejected) type("x\r");  // three rows each
  ASSERT_EQ(run(), std::nullopt);

  EXPECT_GT(console().scrollCount(), 0u);
  EXPECT_NE(screenText(1, 26, 26), " Toroidal inductor design ") << "row 1 scrolled away";
  EXPECT_EQ(screenRow(29), std::string(80, '_'));
  EXPECT_EQ(screenRow(30).substr(0, 77),
            "    < F1 > : info      < F2 > : Al data      < F7 > : exit             yelt1 ");
}

}  // namespace
}  // namespace yelt::test
