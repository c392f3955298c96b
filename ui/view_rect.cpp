#include "ui/view_rect.h"

#include <algorithm>

namespace orv {

ViewRect CenteredIn(const ViewRect& rect, int ownerWidth, int ownerHeight) {
  // A box wider than its owner can give a negative x; CenteredDialog::Center moves such a box to
  // column 0.
  const int x = (ownerWidth - rect.Width()) / 2;
  const int y = (ownerHeight - rect.Height()) / 2;
  return {x, y, x + rect.Width(), y + rect.Height()};
}

ViewRect OnLayoutScreen(const ViewRect& rect, int ownerWidth, int ownerHeight) {
  const ViewRect screen = CenteredIn(kLayoutScreen, ownerWidth, ownerHeight);
  const int x = std::max(screen.ax, 0), y = std::max(screen.ay, 0);
  return {rect.ax + x, rect.ay + y, rect.bx + x, rect.by + y};
}

ErrorBoxLayout ErrorBoxFor(std::size_t textLength, std::size_t rows) {
  const int l = static_cast<int>(textLength);
  const int more = rows > 1 ? static_cast<int>(rows) - 1 : 0;
  ErrorBoxLayout layout;
  // The box is the text plus 6 columns: for l = 20 it is 26 wide, and the 10-column button starts
  // at 8.
  layout.box = {24, 6, l + 30, 13 + more};
  layout.text = {3, 2, l + 3, 3 + more};
  layout.button = {l / 2 - 2, 4 + more, l / 2 + 8, 6 + more};
  return layout;
}

MessageBoxLayout MessageBoxFor(int buttonCount) {
  MessageBoxLayout layout;
  layout.box = {0, 0, 40, 9};
  layout.text = {3, 2, 38, 6};
  constexpr int kButtonWidth = 10, kGap = 2;
  // No gap follows the last button, so two take 22 columns and start at (40 - 22) / 2 = 9.
  int x = (layout.box.Width() - (buttonCount * (kButtonWidth + kGap) - kGap)) / 2;
  const int y = layout.box.Height() - 3;
  for (int i = 0; i < buttonCount && i < 4; ++i) {
    layout.buttons[i] = {x, y, x + kButtonWidth, y + 2};
    x += kButtonWidth + kGap;
  }
  return layout;
}

AboutBoxLayout AboutBoxFor(std::size_t textLength) {
  // Two columns of margin on each side of the text, inside the frame; the
  // button (10 by 2) sits centred near the bottom of the 12 rows.
  constexpr int kMargin = 2, kButtonWidth = 10, kHeight = 12;
  // A text of 9 characters gives a width of 15 and a button starting at column 2.
  const int width = static_cast<int>(textLength) + 2 * kMargin + 2;
  AboutBoxLayout layout;
  layout.box = {0, 0, width, kHeight};
  layout.text = {1, 2, width - 1, 3};
  const int x = (width - kButtonWidth) / 2;
  layout.button = {x, kHeight - 3, x + kButtonWidth, kHeight - 1};
  return layout;
}

}  // namespace orv
