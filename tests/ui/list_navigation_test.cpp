/*
 * Checks the arithmetic of moving through a list. FocusAfter turns a key into the line wanted, and
 * FocusItem clamps a line to the list and scrolls just far enough to show it.
 */
#include "ui/list_navigation.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// A list of 20 lines showing 7, focused on line 10 with line 5 on top.
constexpr ListPosition kAt{10, 5};

TEST(ListNavigationTest, KeysMoveTheFocus) {
  struct Case {
    const char* name;
    ListMove move;
    int focus;
  };
  const Case cases[] = {
      {"up", ListMove::kUp, 9},
      {"down", ListMove::kDown, 11},
      {"page up", ListMove::kPageUp, 3},
      {"page down", ListMove::kPageDown, 17},
      {"first shown (Home)", ListMove::kFirstShown, 5},
      {"last shown (End)", ListMove::kLastShown, 11},
      {"first line", ListMove::kFirst, 0},
      {"last line", ListMove::kLast, 19},
  };
  for (const Case& c : cases) EXPECT_EQ(FocusAfter(c.move, kAt, 7, 20), c.focus) << c.name;
}

TEST(ListNavigationTest, FocusIsClampedAndKeptInView) {
  EXPECT_EQ(FocusItem(11, kAt, 7, 20), (ListPosition{11, 5}));  // still shown
  EXPECT_EQ(FocusItem(12, kAt, 7, 20), (ListPosition{12, 6}));  // one line down
  EXPECT_EQ(FocusItem(2, kAt, 7, 20), (ListPosition{2, 2}));
  EXPECT_EQ(FocusItem(-3, kAt, 7, 20), (ListPosition{0, 0}));
  // 40 is clamped to the last line, 19, which then sits on the bottom row: 19 - 7 + 1 = 13 is the
  // top.
  EXPECT_EQ(FocusItem(40, kAt, 7, 20), (ListPosition{19, 13}));
  EXPECT_EQ(FocusItem(3, kAt, 7, 0), (ListPosition{0, 0}));  // an empty list
}

}  // namespace
}  // namespace orv
