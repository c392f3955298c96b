// Rectangles of views, as the layouts of the editor give them.
//
// A rectangle (ax,ay)-(bx,by) covers columns ax to bx-1 and rows ay to by-1
// of its owner, counted from 0 at the owner's top-left corner, frame
// included. The desktop is the owner of every dialog; it starts on the row
// below the menu bar.
#pragma once

#include <cstddef>

namespace orv {

struct ViewRect {
  int ax = 0, ay = 0, bx = 0, by = 0;

  int Width() const { return bx - ax; }
  int Height() const { return by - ay; }
  bool Contains(int x, int y) const { return x >= ax && x < bx && y >= ay && y < by; }
  bool operator==(const ViewRect&) const = default;
};

// The rectangle moved so that it stands centred in an owner of the given
// size (the remainder of an odd difference goes right and down).
ViewRect CenteredIn(const ViewRect& rect, int ownerWidth, int ownerHeight);

// The dialogs that stand where their layouts put them are laid out on the
// Area Configuration dialog's screen of 80 by 23 cells; on a larger desktop
// they keep their places relative to that dialog, which stands centred.
inline constexpr ViewRect kLayoutScreen{0, 0, 80, 23};
ViewRect OnLayoutScreen(const ViewRect& rect, int ownerWidth, int ownerHeight);

// The error box for a text of the given length: the box, its text and its
// button, the last two relative to the box.
struct ErrorBoxLayout {
  ViewRect box, text, button;
};
// A text of several rows (a reason below the message) makes the box that
// much taller, the button moving down with it.
ErrorBoxLayout ErrorBoxFor(std::size_t textLength, std::size_t rows = 1);

// The 40 by 9 message box: the text rectangle and the rectangles of its
// buttons (10 by 2 each, two columns apart, centred on the third row from
// the bottom).
struct MessageBoxLayout {
  ViewRect box, text;
  ViewRect buttons[4];
};
MessageBoxLayout MessageBoxFor(int buttonCount);

// The About box around its text line.
struct AboutBoxLayout {
  ViewRect box, text, button;
};
AboutBoxLayout AboutBoxFor(std::size_t textLength);

}  // namespace orv
