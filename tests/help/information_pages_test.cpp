#include "help/information_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_terminal.h"

namespace yelt {
namespace {

// A fixed line of a page: the row it is on, its lead blanks and the rest of its text.
struct ExpectedLine {
  int row;
  int lead;
  std::string_view text;
};

const std::vector<ExpectedLine> programPage = {
    {2, 4, "****   Information of YELT program   ****"},
    {3, 11, "1997-03-03  by  YELT authors  "},
    {5, 4, "The program calculates inductances for various toroids   "},
    {6, 4, "and similar cores of ferrous material."},
    {8, 4, "A specific calculation is chosen by number, space bar back to menu level."},
    {9, 4, "Tab or arrow keys can also be used to change a calculation."},
    {11, 4, "Keys:                F1: This info"},
    {12, 25, "F2: Al data"},
    {13, 25, "F5: Report heading      (LPT1)"},
    {14, 25, "F6: Report              (LPT1)"},
    {15, 25, "F7: Exit   "},
    {22, 4, "Input values  are entered by the respective letter"},
    {23, 4, "as described in the following."},
    {25, 42, "(esc out  space bar more)"},
};

const std::vector<ExpectedLine> toroidPage = {
    {2, 4, "These two calculations are for an ordinary closed core toroid. "},
    {5, 4, "1. Toroid 1 "},
    {7, 4, "In this case Al-value is known."},
    {8, 4, "Giving N calculates L and vice versa."},
    {10, 9, "Al = Al-value                           <a>"},
    {11, 10, "N = turns number                       <n>"},
    {12, 10, "L = inductance                         <l>"},
    {15, 4, "2. Toroid 2"},
    {17, 4, "In this case the relative mu of the material and the dimensions"},
    {18, 4, "of the core are known. "},
    {20, 9, "Do = outer diameter of the core         <o>"},
    {21, 9, "Di = inner diameter of the core         <i>"},
    {22, 10, "h = heigth of the core                 <h>"},
    {23, 9, "mu = relative mu of the material        <m,u>"},
    {24, 10, "N = turns number                       <n>"},
    {27, 43, "(esc out  space bar more)"},
};

const std::vector<ExpectedLine> airGapPage = {
    {2, 4, "3. Core with an air-gap"},
    {4, 4, "In this case the length l and the area A of the core are known"},
    {5, 4, "and s is the air-gap (can also be = 0)."},
    {8, 9, "A = area of the core/airgap             <a> "},
    {9, 9, "s = length of the airgap                <s>"},
    {10, 9, "l = length of the core                  <l>"},
    {11, 8, "mu = relative mu of the core             <m,u>"},
    {12, 9, "N = turns number                        <n>"},
    {22, 48, "(esc. out     spacebar back)"},
};

std::string rowOf(const ExpectedLine& line) {
  std::string text = std::string(line.lead, ' ').append(line.text);
  text.resize(kScreenColumns, ' ');
  return text;
}

const std::string blankRow(kScreenColumns, ' ');

// The main screen's state on F1: view rows 1 to 28, colour 7.
class InformationPagesTest : public ::testing::Test {
 protected:
  InformationPagesTest() {
    console.setScreenMode();
    console.setViewRows(1, 28);
    console.setColor(7);
    console.moveCursor(10, 10);
    console.print("main screen");
  }

  // Runs the pages until the keys are used up; false when the user left them first.
  bool runUntilKeysRunOut() {
    try {
      showInformationPages(console);
    } catch (const ScriptExhausted&) {
      return true;
    }
    return false;
  }

  // The page shown, told by its first line; 0 for none.
  int pageShown() const {
    const std::string firstRow = console.rowText(2);
    if (firstRow == rowOf(programPage.front())) return 1;
    if (firstRow == rowOf(toroidPage.front())) return 2;
    if (firstRow == rowOf(airGapPage.front())) return 3;
    if (firstRow.find("A note to the user") != std::string::npos) return 4;
    return 0;
  }

  bool screenIsBlank() const {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (console.rowText(row) != blankRow) return false;
    }
    return true;
  }

  void expectPage(const std::vector<ExpectedLine>& lines) const {
    auto line = lines.begin();
    for (int row = 1; row <= kScreenRows; ++row) {
      const bool fixed = line != lines.end() && line->row == row;
      EXPECT_EQ(console.rowText(row), fixed ? rowOf(*line) : blankRow) << "row " << row;
      if (fixed) ++line;
    }
    expectAllTextInColor7();
  }

  void expectAllTextInColor7() const {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell cell = console.cell(row, column);
        if (cell.code != ' ') {
          EXPECT_EQ(cell.attribute, 7) << row << "," << column;
        }
      }
    }
  }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(InformationPagesTest, TheFirstThreePagesHoldTheirLinesOnTheirRows) {
  ASSERT_TRUE(runUntilKeysRunOut());
  expectPage(programPage);
  EXPECT_EQ(console.cursorRow(), 26);
  EXPECT_EQ(console.cursorColumn(), 1);

  terminal.type(" ");
  ASSERT_TRUE(runUntilKeysRunOut());
  expectPage(toroidPage);
  EXPECT_EQ(console.cursorRow(), 28);

  terminal.type("  ");
  ASSERT_TRUE(runUntilKeysRunOut());
  expectPage(airGapPage);
}

TEST_F(InformationPagesTest, TheNoteKeepsItsHeadingFooterAndLayout) {
  console.setColor(3);
  terminal.type("   ");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(console.rowText(2), rowOf({2, 13, "****         A note to the user           ****"}));
  EXPECT_EQ(console.rowText(26), rowOf({26, 40, "(esc. out   spacebar back)"}));
  for (const int row : {1, 3, 5, 8, 14, 19, 23, 25, 27, 28, 29, 30}) {
    EXPECT_EQ(console.rowText(row), blankRow) << "row " << row;
  }
  std::string body;
  for (const int row : {4, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21, 22, 24}) {
    const std::string text = console.rowText(row);
    const std::size_t lead = row >= 20 && row <= 22 ? 19 : 4;
    EXPECT_EQ(text.find_first_not_of(' '), lead) << "row " << row;
    EXPECT_EQ(text.back(), ' ') << "row " << row << " is longer than 79 characters";
    body += text;
  }
  for (const std::string_view topic :
       {"use this program", "copies", "free", "commercial", "radio-frequency", "adaptations",
        "warranty", "loss or damage", "YELT authors", "issue tracker", "source repository"}) {
    EXPECT_NE(body.find(topic), std::string::npos) << topic;
  }
  for (const std::string_view invented : {"@", "http", "www", ".com", ".org", "Street"}) {
    EXPECT_EQ(body.find(invented), std::string::npos) << invented;
  }
  expectAllTextInColor7();
}

struct KeyCase {
  const char* name;
  KeyCode key;
  int pageAfter;  // 0: the pages were left
};

// Names the case in test listings instead of its bytes.
void PrintTo(const KeyCase& test, std::ostream* out) {
  *out << test.name;
}

class PageKeysTest : public InformationPagesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PageKeysTest, LeaveTurnOrIgnore) {
  terminal.type(GetParam().key);
  const bool stillShown = runUntilKeysRunOut();
  EXPECT_EQ(stillShown, GetParam().pageAfter != 0);
  if (stillShown) {
    EXPECT_EQ(pageShown(), GetParam().pageAfter);
  } else {
    EXPECT_TRUE(screenIsBlank());
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    InformationPages, PageKeysTest,
    ::testing::Values(KeyCase{"Escape", key::escape, 0}, KeyCase{"F7", key::f7, 0},
                      KeyCase{"CapitalA", key::character('A'), 0}, KeyCase{"Space", key::space, 2},
                      KeyCase{"PageDown", key::pageDown, 2},
                      KeyCase{"CapitalQ", key::character('Q'), 2},
                      KeyCase{"SmallA", key::character('a'), 1},
                      KeyCase{"SmallQ", key::character('q'), 1}, KeyCase{"F1", key::f1, 1},
                      KeyCase{"Enter", key::enter, 1}, KeyCase{"Right", key::right, 1},
                      KeyCase{"AltWithScanCode32", KeyCode::extended(32), 1}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(InformationPagesTest, TheNoteLeadsBackToTheFirstPage) {
  terminal.type(key::space, key::pageDown, key::character('Q'), key::space);
  ASSERT_TRUE(runUntilKeysRunOut());
  expectPage(programPage);
}

TEST_F(InformationPagesTest, KeysTypedAheadActOnTheFollowingPages) {
  terminal.type("  ");
  ASSERT_TRUE(runUntilKeysRunOut());
  EXPECT_EQ(pageShown(), 3);

  terminal.type(" x ", key::escape, " ");
  EXPECT_FALSE(runUntilKeysRunOut());
  EXPECT_TRUE(screenIsBlank());
  EXPECT_EQ(console.readKey(), key::space);
}

}  // namespace
}  // namespace yelt
