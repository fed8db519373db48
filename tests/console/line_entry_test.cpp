#include "console/line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_terminal.h"

namespace yelt {
namespace {

constexpr std::string_view kPrompt = "   Al / nH  : ";
constexpr int kEntryRow = 13;
constexpr int kPromptColumn = 5;
constexpr int kStartColumn = 21;  // after the prompt and "? "

using Keys = std::vector<KeyCode>;

void appendKeys(Keys& keys, KeyCode key) {
  keys.push_back(key);
}
void appendKeys(Keys& keys, std::string_view text) {
  for (const char c : text) keys.push_back(key::character(c));
}
template <typename... Pieces>
Keys keysOf(const Pieces&... pieces) {
  Keys keys;
  (appendKeys(keys, pieces), ...);
  return keys;
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The main screen's state for an entry: view rows 1 to 28, colour 7.
class LineEntryTest : public ::testing::Test {
 protected:
  LineEntryTest() {
    console.setScreenMode();
    console.setViewRows(1, 28);
    console.setColor(7);
  }

  // Types each key as a burst of its own, then runs an entry at the row and column until
  // the keys are used up, and leaves the screen as it stands at the last wait.
  void editUntilKeysRunOut(const Keys& keys, int row = kEntryRow, int column = kPromptColumn,
                           std::string_view prompt = kPrompt) {
    for (const KeyCode key : keys) terminal.type(key);
    console.moveCursor(row, column);
    EXPECT_THROW(inputNumber(console, prompt, true), ScriptExhausted);
  }

  // The text from the start cell of an entry at row 13 to the end of that row.
  std::string typedText() const {
    return trimmedRight(console.rowText(kEntryRow).substr(kStartColumn - 1));
  }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(LineEntryTest, PromptAndQuestionMarkComeBeforeTheTypedText) {
  editUntilKeysRunOut(keysOf("12"));
  EXPECT_EQ(trimmedRight(console.rowText(kEntryRow)), "       Al / nH  : ? 12");
  EXPECT_EQ(console.cursorRow(), kEntryRow);
  EXPECT_EQ(console.cursorColumn(), kStartColumn + 2);
  EXPECT_EQ(console.cursorMark(), CursorMark::underline);
}

TEST_F(LineEntryTest, ALineFullAfterThePromptStartsTheLineOnTheNextRow) {
  editUntilKeysRunOut(keysOf("5"), kEntryRow, 71, "12345678");
  EXPECT_EQ(console.rowText(kEntryRow).substr(70), "12345678? ");
  EXPECT_EQ(trimmedRight(console.rowText(kEntryRow + 1)), "5");
  EXPECT_EQ(console.cursorRow(), kEntryRow + 1);
  EXPECT_EQ(console.cursorColumn(), 2);
}

struct EditingCase {
  const char* name;
  Keys keys;
  std::string text;  // on the screen from the start cell, trailing blanks dropped
  int position;
  bool insertMode;
  int bells;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const EditingCase& test, std::ostream* out) {
  *out << test.name;
}

class EditingKeysTest : public LineEntryTest, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(EditingKeysTest, GiveTheLineAndThePosition) {
  const EditingCase& test = GetParam();
  editUntilKeysRunOut(test.keys);
  EXPECT_EQ(typedText(), test.text);
  EXPECT_EQ(console.cursorRow(), kEntryRow);
  EXPECT_EQ(console.cursorColumn(), kStartColumn + test.position);
  EXPECT_EQ(console.cursorMark(), test.insertMode ? CursorMark::halfBlock : CursorMark::underline);
  EXPECT_EQ(terminal.bellCount(), test.bells);
}

const KeyCode ctrlLeftBracket = KeyCode::character(29);
const KeyCode ctrlBackslash = KeyCode::character(28);
const KeyCode altX = KeyCode::extended(45);

INSTANTIATE_TEST_SUITE_P(
    LineEntry, EditingKeysTest,
    ::testing::Values(
        EditingCase{"Typing", keysOf("12.5"), "12.5", 4, false, 0},
        EditingCase{"OverwriteReplaces", keysOf("123", key::home, "9"), "923", 1, false, 0},
        EditingCase{"InsertShiftsRight", keysOf("123", key::left, key::left, key::insert, "9"),
                    "1923", 2, true, 0},
        EditingCase{"InsertTwiceIsOff", keysOf("12", key::home, key::insert, key::insert, "9"),
                    "92", 1, false, 0},
        EditingCase{"CtrlRTogglesInsert", keysOf("12", key::home, key::ctrl('R'), "9"), "912", 1,
                    true, 0},
        EditingCase{"LeftStopsAtTheStart", keysOf("1", key::left, key::left), "1", 0, false, 0},
        EditingCase{"RightMovesInside", keysOf("12", key::home, key::right), "12", 1, false, 0},
        EditingCase{"RightAtTheEndAppendsABlank", keysOf("1", key::right, key::right, "2"), "1  2",
                    4, false, 0},
        EditingCase{"CtrlBracketsMoveLikeArrows",
                    keysOf("123", ctrlLeftBracket, ctrlLeftBracket, ctrlBackslash, "x"), "12x", 3,
                    false, 0},
        EditingCase{"BackspaceDeletesBefore", keysOf("123", key::left, key::backspace), "13", 1,
                    false, 0},
        EditingCase{"BackspaceAtTheStartDeletesTheFirst", keysOf("123", key::home, key::backspace),
                    "23", 0, false, 0},
        EditingCase{"BackspaceOnAnEmptyLine", keysOf(key::backspace), "", 0, false, 0},
        EditingCase{"DeleteAtThePosition", keysOf("123", key::home, key::del), "23", 0, false, 0},
        EditingCase{"DeleteAtTheEnd", keysOf("123", key::del), "123", 3, false, 0},
        EditingCase{"HomeAndEnd", keysOf("123", key::home, "x", key::end, "y"), "x23y", 4, false,
                    0},
        EditingCase{"CtrlKAndCtrlN", keysOf("123", key::ctrl('K'), "x", key::ctrl('N'), "y"),
                    "x23y", 4, false, 0},
        EditingCase{"WordLeft", keysOf("12 ab+cd", key::ctrlLeft, key::ctrlLeft), "12 ab+cd", 3,
                    false, 0},
        EditingCase{
            "WordLeftToTheStart",
            keysOf(" 12 ab", key::ctrl('B'), key::ctrl('B'), key::ctrl('B'), key::ctrl('B')),
            " 12 ab", 0, false, 0},
        EditingCase{"WordRight", keysOf("12 ab+cd", key::home, key::ctrlRight, key::ctrlRight),
                    "12 ab+cd", 6, false, 0},
        EditingCase{"WordRightToTheEnd",
                    keysOf("12 ab", key::home, key::ctrl('F'), key::ctrl('F'), key::ctrl('F')),
                    "12 ab", 5, false, 0},
        EditingCase{"CtrlEndCutsTheRest", keysOf("12345", key::home, key::right, key::ctrlEnd), "1",
                    1, false, 0},
        EditingCase{"CtrlECutsTheRest", keysOf("12345", key::left, key::ctrl('E')), "1234", 4,
                    false, 0},
        EditingCase{"EscapeErases", keysOf("12345", key::left, key::escape), "", 0, false, 0},
        EditingCase{"CtrlUErases", keysOf("12345", key::ctrl('U'), "7"), "7", 1, false, 0},
        EditingCase{"TabToTheNextStop", keysOf("1", key::tab, "2"), "1       2", 9, false, 0},
        EditingCase{"TabInsertsInInsertMode", keysOf("12", key::home, key::insert, key::tab),
                    "        12", 8, true, 0},
        EditingCase{"CtrlLettersAreTyped",
                    keysOf(key::ctrl('A'), key::ctrl('D'), key::ctrl('O'), key::ctrl('Z')),
                    "\x01\x04\x0f\x1a", 4, false, 0},
        EditingCase{"HighCodesAreTyped", keysOf(key::character('\xe6')), "\xe6", 1, false, 0},
        EditingCase{"ArrowsSwitchInsertOff", keysOf("12", key::insert, key::left, "9"), "19", 2,
                    false, 0},
        EditingCase{"CtrlJOnlySwitchesInsertOff", keysOf("12", key::insert, key::ctrlJ), "12", 2,
                    false, 0},
        EditingCase{"EditingKeepsInsertOn",
                    keysOf("123", key::insert, key::backspace, key::del, key::tab, "x"),
                    "12      x", 9, true, 0},
        EditingCase{"FunctionKeysAndCtrlTAreIgnored",
                    keysOf("1", key::f1, key::f7, key::f10, key::f11, key::f12, key::ctrl('T')),
                    "1", 1, false, 0},
        EditingCase{"OtherKeysRing",
                    keysOf("1", key::up, key::down, key::pageUp, key::pageDown, key::ctrlHome,
                           key::ctrlPageDown, altX, key::ctrl('G'), key::ctrl('L'), key::shiftTab),
                    "1", 1, false, 10}),
    [](const ::testing::TestParamInfo<EditingCase>& param) {
      return std::string(param.param.name);
    });

TEST_F(LineEntryTest, ALineHoldsAtMost255Characters) {
  editUntilKeysRunOut(
      keysOf(std::string(255, '7'), "8", key::right, key::home, key::insert, "9", key::tab));
  EXPECT_EQ(terminal.bellCount(), 4);
  EXPECT_EQ(console.rowText(kEntryRow).substr(kStartColumn - 1), std::string(60, '7'));
  EXPECT_EQ(console.rowText(kEntryRow + 1), std::string(80, '7'));
  EXPECT_EQ(console.rowText(kEntryRow + 2), std::string(80, '7'));
  EXPECT_EQ(trimmedRight(console.rowText(kEntryRow + 3)), std::string(35, '7'));
  EXPECT_EQ(console.cursorColumn(), kStartColumn);
}

TEST_F(LineEntryTest, OverwritingAFullLineIsAllowed) {
  editUntilKeysRunOut(keysOf(std::string(255, '7'), key::home, "9"));
  EXPECT_EQ(terminal.bellCount(), 0);
  EXPECT_EQ(console.rowText(kEntryRow).substr(kStartColumn - 1, 2), "97");
}

TEST_F(LineEntryTest, TheLineRunsOnOverRowsAndBack) {
  editUntilKeysRunOut(keysOf(std::string(61, '1'), key::left, key::left));
  EXPECT_EQ(console.rowText(kEntryRow + 1).substr(0, 2), "1 ");
  EXPECT_EQ(console.cursorRow(), kEntryRow);
  EXPECT_EQ(console.cursorColumn(), 80);
}

TEST_F(LineEntryTest, AShortenedLineBlanksTheCellsItLeft) {
  editUntilKeysRunOut(keysOf(std::string(70, '1'), key::home, key::ctrlEnd, "2"));
  EXPECT_EQ(typedText(), "2");
  EXPECT_EQ(console.rowText(kEntryRow + 1), std::string(80, ' '));
}

TEST_F(LineEntryTest, ALineEndingInColumn80LeavesTheCursorLineFull) {
  editUntilKeysRunOut(keysOf(std::string(60, '1')));
  EXPECT_EQ(console.cursorRow(), kEntryRow);
  EXPECT_EQ(console.cursorColumn(), kLineFullColumn);
  EXPECT_EQ(trimmedRight(console.rowText(kEntryRow + 1)), "");
}

TEST_F(LineEntryTest, TheLineFollowsTheViewAsItScrolls) {
  console.moveCursor(1, 1);
  console.print("top row");
  console.moveCursor(30, 1);
  console.print("row 30 stays");
  editUntilKeysRunOut(keysOf(std::string(70, '1'), key::home, "x", key::end, key::backspace), 28);
  EXPECT_EQ(trimmedRight(console.rowText(1)), "");
  EXPECT_EQ(trimmedRight(console.rowText(27)), "       Al / nH  : ? x" + std::string(59, '1'));
  EXPECT_EQ(trimmedRight(console.rowText(28)), std::string(9, '1'));
  EXPECT_EQ(trimmedRight(console.rowText(30)), "row 30 stays");
  EXPECT_EQ(console.cursorRow(), 28);
  EXPECT_EQ(console.cursorColumn(), 10);
}

TEST_F(LineEntryTest, ALineStartedOnRow30RunsOnAtTheViewBottom) {
  editUntilKeysRunOut(keysOf(std::string(70, '1'), key::home, "x"), 30);
  EXPECT_EQ(trimmedRight(console.rowText(30)), "       Al / nH  : ? x" + std::string(59, '1'));
  EXPECT_EQ(trimmedRight(console.rowText(28)), std::string(10, '1'));
  EXPECT_EQ(console.cursorRow(), 30);
  EXPECT_EQ(console.cursorColumn(), kStartColumn + 1);
}

TEST_F(LineEntryTest, EnterGivesTheNumber) {
  struct Case {
    Keys keys;
    bool lineEnd;
    float number;
    int cursorRow;
    int cursorColumn;
  };
  for (const Case& test :
       {Case{keysOf(key::enter), true, 0.0f, kEntryRow + 1, 1},
        Case{keysOf("  ", key::enter), true, 0.0f, kEntryRow + 1, 1},
        Case{keysOf("1.5", key::enter), true, 1.5f, kEntryRow + 1, 1},
        Case{keysOf("-25", key::left, key::enter), false, -25.0f, kEntryRow, kStartColumn + 2},
        Case{keysOf(key::enter), false, 0.0f, kEntryRow, kStartColumn}}) {
    for (const KeyCode key : test.keys) terminal.type(key);
    console.moveCursor(kEntryRow, kPromptColumn);
    EXPECT_EQ(inputNumber(console, kPrompt, test.lineEnd), test.number);
    EXPECT_EQ(console.cursorRow(), test.cursorRow);
    EXPECT_EQ(console.cursorColumn(), test.cursorColumn);
    EXPECT_EQ(console.cursorMark(), CursorMark::none);
  }
}

struct RedoCase {
  const char* name;
  std::string_view typed;
  bool lineEnd;
  std::vector<std::string> rowsAfterTheLine;  // from row 14 on, the prompt asked again last
};

void PrintTo(const RedoCase& test, std::ostream* out) {
  *out << test.name;
}

class RedoFromStartTest : public LineEntryTest, public ::testing::WithParamInterface<RedoCase> {};

TEST_P(RedoFromStartTest, AsksAgainBelowTheMessages) {
  const RedoCase& test = GetParam();
  terminal.type(test.typed, key::enter);
  terminal.type("7", key::enter);
  console.moveCursor(kEntryRow, kPromptColumn);
  EXPECT_EQ(inputNumber(console, kPrompt, test.lineEnd), 7.0f);
  EXPECT_EQ(trimmedRight(console.rowText(kEntryRow)),
            "       Al / nH  : ? " + std::string(test.typed));
  int row = kEntryRow + 1;
  for (const std::string& text : test.rowsAfterTheLine) {
    EXPECT_EQ(trimmedRight(console.rowText(row)), text) << "row " << row;
    ++row;
  }
  const int promptRow = row - 1;
  EXPECT_EQ(console.cursorRow(), test.lineEnd ? promptRow + 1 : promptRow);
  EXPECT_EQ(console.cursorColumn(), test.lineEnd ? 1 : 18);
}

INSTANTIATE_TEST_SUITE_P(
    LineEntry, RedoFromStartTest,
    ::testing::Values(
        RedoCase{"LettersWithLineEnd", "abc", true, {"", "Redo from start", "   Al / nH  : ? 7"}},
        RedoCase{"LettersWithoutLineEnd", "abc", false, {"Redo from start", "   Al / nH  : ? 7"}},
        RedoCase{"TwoNumbers", "1,5", false, {"Redo from start", "   Al / nH  : ? 7"}},
        RedoCase{"OverflowWithLineEnd",
                 "1E39",
                 true,
                 {"", "Overflow", "Redo from start", "   Al / nH  : ? 7"}},
        RedoCase{"OverflowWithoutLineEnd",
                 "1E39",
                 false,
                 {"Overflow", "Redo from start", "   Al / nH  : ? 7"}}),
    [](const ::testing::TestParamInfo<RedoCase>& param) { return std::string(param.param.name); });

TEST_F(LineEntryTest, KeysTypedAheadAreEditedInOrder) {
  terminal.type("12", key::home, key::insert, "3", key::end, "4");
  console.moveCursor(kEntryRow, kPromptColumn);
  EXPECT_THROW(inputNumber(console, kPrompt, true), ScriptExhausted);
  EXPECT_EQ(typedText(), "3124");
  EXPECT_EQ(console.cursorColumn(), kStartColumn + 4);
}

TEST_F(LineEntryTest, CtrlCBreaksOffAfterTheNextKey) {
  for (const KeyCode breakKey : {key::ctrlC, key::ctrlBreak}) {
    console.clearScreen();
    terminal.type("12", key::home);
    terminal.type(breakKey, "99");
    terminal.type("x");
    console.moveCursor(kEntryRow, kPromptColumn);
    EXPECT_THROW(inputNumber(console, kPrompt, true), ProgramBreak);
    EXPECT_EQ(trimmedRight(console.rowText(kEntryRow)), "       Al / nH  : ? 12*Break*");
    EXPECT_EQ(trimmedRight(console.rowText(kEntryRow + 1)), "Hit any key to return to system");
    EXPECT_EQ(console.cursorMark(), CursorMark::none);
    EXPECT_EQ(terminal.burstsLeft(), 0u);
    EXPECT_EQ(terminal.keysHeld(), 0u);
  }
}

}  // namespace
}  // namespace yelt
