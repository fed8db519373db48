#include <gtest/gtest.h>

#include "support/session.h"

namespace yelt::test {
namespace {

class StartExitTest : public SessionTest {};

TEST_F(StartExitTest, WaitsAtTheMenuLevelInTheProgramsDisplay) {
  EXPECT_EQ(run(), std::nullopt);
  EXPECT_TRUE(terminal().inProgramDisplay());
  EXPECT_TRUE(console().inProgramMode());
}

TEST_F(StartExitTest, ExitKeysAtTheMenuLevelEndWithStatusZeroAndTheDisplayRestored) {
  for (const KeyCode exitKey : {key::f7, key::character('A')}) {
    SCOPED_TRACE(exitKey.text());
    type(exitKey);
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(terminal().inProgramDisplay());
  }
}

TEST_F(StartExitTest, BreakAtAPromptEndsWithTheDisplayRestoredAndTheFileUntouched) {
  writeValuesFile("1,2,3\r\n");
  type("1a", "25", key::ctrlC);
  type("x");  // the key after "Hit any key to return to system"
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(terminal().inProgramDisplay());
  EXPECT_EQ(valuesFile(), "1,2,3\r\n");
}

}  // namespace
}  // namespace yelt::test
