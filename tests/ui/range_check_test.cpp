/*
 * Checks that InRange reads the whole number at the start of a text and compares it with both
 * bounds, and that RangeMessage spells those bounds out.
 */
#include "ui/range_check.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(RangeCheckTest, AcceptsWholeNumbersWithinTheBounds) {
  // 70000 must be refused as it stands; cut to 16 bits it would be 4464 and pass.
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"0", true},      {"65535", true},           {"+12", true},   {"007", true},
      {"65536", false}, {"70000", false},          {"", false},     {"+", false},
      {"-1", false},    {"99999999999999", false}, {"12abc", true},  // the number is what comes
                                                                     // first
  };
  for (const auto& c : cases) EXPECT_EQ(InRange(c.text, 0, 65535), c.accepted) << c.text;
}

TEST(RangeCheckTest, TheMessageNamesTheBounds) {
  EXPECT_EQ(RangeMessage(0, 65535), "Value not in the range 0 to 65535");
}

}  // namespace
}  // namespace orv
