#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace yelt::test {
namespace {

class FieldEntryTest : public SessionTest {};

struct Entry {
  const char* keys;    // from the menu level: the section's digit, the field's letter
  int promptColumn;    // where row 13 begins to show the entry
  std::string prompt;  // label and prompt with "? ", as row 13 shows them
  int row;             // where the value entered is shown again
  int column;
  std::string shownAgain;  // the value 0 through the template for showing again
};

const Entry kEntries[] = {
    {"1a", 5, "   Al / nH  : ? ", 6, 5, "  Al =   0.00 nH      "},
    {"1A", 5, "   Al / nH  : ? ", 6, 5, "  Al =   0.00 nH      "},
    {"1n", 5, "   N  : ? ", 7, 5, "   N =      0         "},
    {"1N", 5, "   N  : ? ", 7, 5, "   N =      0         "},
    {"2o", 30, "  Do / mm  : ? ", 6, 30, "  Do =   0.00 mm      "},
    {"2i", 30, "  Di / mm  : ? ", 7, 30, "  Di =   0.00 mm      "},
    {"2h", 30, "   h / mm  : ? ", 8, 30, "   h =   0.00 mm      "},
    {"2u", 32, "\xE6r : ? ", 9, 32, "\xE6r =      0  "},
    {"2m", 32, "\xE6r : ? ", 9, 32, "\xE6r =      0  "},
    {"2n", 30, "   N  : ? ", 10, 30, "   N =      0        "},
    {"3a", 57, "   A / mm\xFD  : ? ", 6, 57, "   A =   0.00 mm\xFD"},
    {"3s", 57, "   s / mm  : ? ", 7, 57, "   s =   0.00 mm   "},
    {"3l", 57, "   l / mm  : ? ", 8, 57, "   l =   0.00 mm   "},
    {"3m", 59, "\xE6r : ? ", 9, 59, "\xE6r =      0 "},
    {"3u", 59, "\xE6r : ? ", 9, 59, "\xE6r =      0 "},
    {"3n", 57, "   N  : ? ", 10, 57, "   N =      0      "},
};

std::string promptRow(const Entry& entry) {
  std::string row(80, ' ');
  row.replace(static_cast<std::size_t>(entry.promptColumn - 1), entry.prompt.size(), entry.prompt);
  return row;
}

TEST_F(FieldEntryTest, AsksAtTheEntryRowWithTheFieldsLabelAndPrompt) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.keys);
    type(entry.keys);
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenRow(13), promptRow(entry));
    EXPECT_EQ(console().cursorRow(), 13);
    EXPECT_EQ(console().cursorColumn(), entry.promptColumn + static_cast<int>(entry.prompt.size()));
  }
}

TEST_F(FieldEntryTest, ShowsTheValueAgainWithItsLongerTemplateAndBlanksTheEntryRow) {
  const std::string blankRow(80, ' ');
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.keys);
    type(entry.keys, "\r");
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenText(entry.row, entry.column, entry.shownAgain.size()), entry.shownAgain);
    EXPECT_EQ(screenRow(13), blankRow);
    EXPECT_EQ(screenRow(2), blankRow) << "still in the section";
  }
}

TEST_F(FieldEntryTest, InductancePromptHasItsQuestionMarkRightAfterTheColon) {
  type("1l");
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(screenText(13, 5, 13), "   L / uH :? ");
}

TEST_F(FieldEntryTest, CapitalLettersStartNoEntryInSections2And3) {
  for (const char* keys : {"2O", "2I", "2H", "2U", "2N", "3A", "3S", "3L", "3M", "3U", "3N"}) {
    SCOPED_TRACE(keys);
    type(keys);
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenRow(13), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace yelt::test
