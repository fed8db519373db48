#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace yelt::test {
namespace {

class CalculationKeysTest : public SessionTest {
 protected:
  void typeAll(const std::vector<std::string>& keys) {
    for (const std::string& burst : keys) type(burst);
  }
};

struct FieldValue {
  float DesignValues::*field;
  float value;
};

struct Example {
  const char* name;
  std::vector<std::string> keys;  // from the menu level
  int row;
  int column;
  std::string text;
  std::vector<FieldValue> fields;
  std::int16_t DesignValues::*unitField;
  std::int16_t unit;
};

const std::string kInvalid = "-> L = ******* uH    ";

TEST_F(CalculationKeysTest, EnteredValuesShowTheirResults) {
  using V = DesignValues;
  const Example examples[] = {
      {"10 turns on Al 100",
       {"1", "a100\r", "n10\r"},
       10,
       5,
       "-> L =  10.00 uH    ",
       {{&V::c1L, 10}},
       &V::c1Unit,
       0},
      {"10000 uH shown in mH",
       {"1", "a1000\r", "n100\r"},
       10,
       5,
       "-> L =  10.00 mH   ",
       {{&V::c1L, 10}},
       &V::c1Unit,
       1},
      {"1000 uH stay in uH",
       {"1", "a100\r", "n100\r"},
       10,
       5,
       "-> L =1000.00 uH    ",
       {{&V::c1L, 1000}},
       &V::c1Unit,
       0},
      {"negative turns",
       {"1", "a100\r", "n-10\r"},
       10,
       5,
       "-> L =  10.00 uH    ",
       {{&V::c1L, 10}},
       &V::c1Unit,
       0},
      {"no turns",
       {"1", "a1000\r", "n100\r", "n0\r"},
       10,
       5,
       kInvalid,
       {{&V::c1L, 0}},
       &V::c1Unit,
       1},
      {"too wide",
       {"1", "a10000000\r", "n100\r"},
       10,
       5,
       "-> L =%100000.00 mH   ",
       {{&V::c1L, 100000}},
       &V::c1Unit,
       1},
      {"turns from an inductance",
       {"1", "a1000\r", "n100\r", "l500\r"},
       7,
       5,
       "   N =     22.4       ",
       {{&V::c1N, 22.36068f}, {&V::c1L, 500}},
       &V::c1Unit,
       0},
      {"toroid 2",
       {"2", "o20\r", "i10\r", "h5\r", "m2000\r", "n10\r"},
       11,
       30,
       "-> L = 138.63 uH   ",
       {{&V::c2L, 138.6294f}},
       &V::c2Unit,
       0},
      {"diameters exchanged",
       {"2", "o10\r", "i20\r", "h5\r", "u2000\r", "n10\r"},
       11,
       30,
       "-> L =-138.63 uH   ",
       {{&V::c2L, -138.6294f}},
       &V::c2Unit,
       0},
      {"zero inner diameter",
       {"2", "o20\r", "h5\r", "m2000\r", "n10\r"},
       11,
       30,
       "-> L =   3.36 mH   ",
       {{&V::c2Di, 0.000001f}, {&V::c2L, 3.362248f}},
       &V::c2Unit,
       1},
      {"air gap",
       {"3", "a100\r", "s1\r", "l100\r", "m2000\r", "n100\r"},
       11,
       57,
       "-> L =   1.20 mH   ",
       {{&V::c3L, 1.197143f}},
       &V::c3Unit,
       1},
      {"zero permeability",
       {"3", "a100\r", "s1\r", "l100\r", "n100\r", "m0\r"},
       11,
       57,
       kInvalid,
       {{&V::c3Mu, 0.00001f}},
       &V::c3Unit,
       0},
      {"permeability 1E-5",
       {"3", "a100\r", "s1\r", "l100\r", "n100\r", "u1E-5\r"},
       11,
       57,
       kInvalid,
       {{&V::c3Mu, 0.00001f}},
       &V::c3Unit,
       0},
      {"no core length and no gap",
       {"3", "a100\r", "m2000\r", "n10\r"},
       11,
       57,
       kInvalid,
       {{&V::c3L, 1257000}},
       &V::c3Unit,
       0},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    typeAll(example.keys);
    ASSERT_EQ(run(), std::nullopt);
    EXPECT_EQ(screenText(example.row, example.column, example.text.size()), example.text);
    EXPECT_EQ(screenRow(13), std::string(80, ' '));
    for (const FieldValue& expected : example.fields) {
      EXPECT_FLOAT_EQ(values().*expected.field, expected.value);
    }
    EXPECT_EQ(values().*example.unitField, example.unit);
  }
}

TEST_F(CalculationKeysTest, AnEnteredInductanceIsShownWithoutTheArrow) {
  typeAll({"1", "a1000\r", "l100\r"});
  ASSERT_EQ(run(), std::nullopt);
  EXPECT_EQ(screenText(10, 5, 20), "   L = 100.00 uH    ");
  EXPECT_EQ(screenText(7, 5, 22), "   N =     10.0       ");
}

}  // namespace
}  // namespace yelt::test
