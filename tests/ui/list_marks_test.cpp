#include "ui/list_marks.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ListMarksTest, FlipTurnsTheMarkOnAndOffAndKeepsTheRest) {
  EXPECT_EQ(FlipChosenMark("   1  FILES"), "\xFE  1  FILES");
  EXPECT_EQ(FlipChosenMark("\xFE  1  FILES"), "   1  FILES");
  // Anything but the mark counts as off.
  EXPECT_EQ(FlipChosenMark("x NAME"), "\xFE NAME");
  // An SLIST line beyond the last entry is the mark alone.
  EXPECT_EQ(FlipChosenMark(" "), "\xFE");
  EXPECT_EQ(FlipChosenMark(""), "\xFE");
}

TEST(ListMarksTest, OverrideMarkSitsBetweenTheParentheses) {
  EXPECT_EQ(WithOverrideMark("  ( ) PC_UTIL", true), "  (\xFB) PC_UTIL");
  EXPECT_EQ(WithOverrideMark("\xFE (\xFB) PC_UTIL", false), "\xFE ( ) PC_UTIL");
  // The GLOBAL line has no parentheses, but is never marked; short lines stay.
  EXPECT_EQ(WithOverrideMark("ab", true), "ab");
}

TEST(ListMarksTest, ChosenMarkReplacesOnlyTheFirstCharacter) {
  EXPECT_EQ(WithChosenMark("  ( ) TAG", true), "\xFE ( ) TAG");
  EXPECT_EQ(WithChosenMark("\xFE GLOBAL", false), "  GLOBAL");
  EXPECT_TRUE(HasChosenMark("\xFE GLOBAL"));
  EXPECT_FALSE(HasChosenMark("  GLOBAL"));
  EXPECT_FALSE(HasChosenMark(""));
}

}  // namespace
}  // namespace orv
