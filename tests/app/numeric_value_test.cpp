/*
 * Checks that optional leading blanks followed by digits alone give the number's value, and that
 * other text gives 0 rather than the digits read so far. A number too large for 32 bits wraps
 * instead of being clamped, and narrower fields then take the low bits of the wrapped result.
 */
#include "app/numeric_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace orv {
namespace {

struct Case {
  const char* name;
  std::string_view text;
  uint32_t value;
};

TEST(NumericValueTest, WholeDecimalNumberAfterLeadingBlanks) {
  const Case cases[] = {
      {"Plain", "100", 100},
      {"Zero", "0", 0},
      {"LeadingZeros", "007", 7},
      {"LeadingBlanks", "   42", 42},
      {"Empty", "", 0},
      {"BlanksOnly", "   ", 0},
      {"TrailingBlank", "42 ", 0},
      {"InnerBlank", "4 2", 0},
      {"PlusSign", "+5", 0},
      {"MinusSign", "-5", 0},
      {"Letter", "1a", 0},
      {"Word", "abc", 0},
      {"LeadingTab", "\t5", 0},
      {"Largest32Bit", "4294967295", 4294967295u},
      {"Wraps32Bit", "4294967297", 1},
      // More digits than 64 bits hold: still the low bits of the running value.
      {"Wraps64Bit", "99999999999999999999", 1661992959u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NumericValue(c.text), c.value);
  }
}

TEST(NumericValueTest, CallersKeepTheLowBitsOfTheirField) {
  EXPECT_EQ(static_cast<uint16_t>(NumericValue("65536")), 0);
  EXPECT_EQ(static_cast<uint16_t>(NumericValue("70000")), 70000 % 65536);
  // 300 is 256 + 44, so the low eight bits hold 44; clamping to 255 would fail here.
  EXPECT_EQ(static_cast<uint8_t>(NumericValue("300")), 44);
}

}  // namespace
}  // namespace orv
