#include "ui/view_rect.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ViewRectTest, ErrorBoxIsSizedFromTheTextLength) {
  // A 60-character text: 66 columns, 7 rows, the button at columns 28-37.
  const ErrorBoxLayout layout = ErrorBoxFor(60);
  EXPECT_EQ(layout.box.Width(), 66);
  EXPECT_EQ(layout.box.Height(), 7);
  EXPECT_EQ(layout.text, (ViewRect{3, 2, 63, 3}));
  EXPECT_EQ(layout.button, (ViewRect{28, 4, 38, 6}));
  // Centred on the 80 by 23 desktop.
  EXPECT_EQ(CenteredIn(layout.box, 80, 23), (ViewRect{7, 8, 73, 15}));

  const ErrorBoxLayout shortText = ErrorBoxFor(std::string("Error writing ORV.CFF!").size());
  EXPECT_EQ(shortText.box.Width(), 28);
  EXPECT_EQ(shortText.button, (ViewRect{9, 4, 19, 6}));
}

TEST(ViewRectTest, MessageBoxButtonsAreCentredTogether) {
  const MessageBoxLayout two = MessageBoxFor(2);
  EXPECT_EQ(two.box, (ViewRect{0, 0, 40, 9}));
  EXPECT_EQ(two.text, (ViewRect{3, 2, 38, 6}));
  // Two buttons of 10 and a gap of 2 take 22 of the 40 columns, which leaves (40 - 22) / 2 = 9 on
  // the left.
  EXPECT_EQ(two.buttons[0], (ViewRect{9, 6, 19, 8}));
  EXPECT_EQ(two.buttons[1], (ViewRect{21, 6, 31, 8}));
  EXPECT_EQ(MessageBoxFor(1).buttons[0], (ViewRect{15, 6, 25, 8}));
  EXPECT_EQ(CenteredIn(two.box, 80, 23), (ViewRect{20, 7, 60, 16}));
}

TEST(ViewRectTest, AboutBoxHasTwoColumnsOfMarginAndTwelveRows) {
  const AboutBoxLayout layout = AboutBoxFor(9);  // "ORV 0.24 "
  EXPECT_EQ(layout.box, (ViewRect{0, 0, 15, 12}));
  EXPECT_EQ(layout.text, (ViewRect{1, 2, 14, 3}));
  EXPECT_EQ(layout.button, (ViewRect{2, 9, 12, 11}));
}

TEST(ViewRectTest, CentringPutsTheOddRemainderRightAndDown) {
  EXPECT_EQ(CenteredIn({0, 0, 80, 23}, 80, 23), (ViewRect{0, 0, 80, 23}));
  // A 5 by 5 box leaves 75 columns free: 37 go to the left and 38 to the right. Its old position
  // does not count.
  EXPECT_EQ(CenteredIn({5, 5, 10, 10}, 80, 23), (ViewRect{37, 9, 42, 14}));
  EXPECT_EQ(CenteredIn({0, 0, 80, 23}, 100, 38), (ViewRect{10, 7, 90, 30}));
}

// The dialogs laid out on the Area Configuration dialog's screen move with
// it: not at all at 80 by 25, to its centred place on a larger desktop.
TEST(ViewRectTest, LayoutPlacesFollowTheCentredAreaConfiguration) {
  const ViewRect sbbs{1, 1, 52, 22};
  EXPECT_EQ(OnLayoutScreen(sbbs, 80, 23), sbbs);
  EXPECT_EQ(OnLayoutScreen(sbbs, 100, 38), (ViewRect{11, 8, 62, 29}));
  EXPECT_EQ(OnLayoutScreen(sbbs, 60, 18), sbbs);  // smaller: never beyond the top-left
}

}  // namespace
}  // namespace orv
