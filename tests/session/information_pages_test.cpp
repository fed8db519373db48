#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace yelt::test {
namespace {

using InformationPagesSessionTest = SessionTest;

TEST_F(InformationPagesSessionTest, F1ShowsTheSamePagesFromTheMenuAndFromASection) {
  type(key::f1);
  ASSERT_EQ(run(), std::nullopt);
  const std::vector<std::string> fromMenu = screen();
  EXPECT_EQ(screenText(2, 5, 41), "****   Information of YELT program   ****");

  type("3");
  type(key::f1);
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(screen(), fromMenu);
}

TEST_F(InformationPagesSessionTest, LeavingThePagesRedrawsTheMainScreenAtTheMenuLevel) {
  ASSERT_EQ(run(), std::nullopt);
  const std::vector<std::string> menuLevel = screen();

  type("2");
  type(key::f1);
  type(" ", key::pageDown, key::escape);
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(screen(), menuLevel);
  EXPECT_EQ(console().color(), 7);
}

}  // namespace
}  // namespace yelt::test
