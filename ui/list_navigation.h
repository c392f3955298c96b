// How the focus and the first shown line of a list move.
//
// A list shows `rows` lines of `range` from `top` on. Moving the focus
// clamps it to the lines there are and scrolls just enough to keep the
// focused line in view.
#pragma once

namespace orv {

enum class ListMove { kUp, kDown, kPageUp, kPageDown, kFirstShown, kLastShown, kFirst, kLast };

struct ListPosition {
  int focused = 0;
  int top = 0;
  bool operator==(const ListPosition&) const = default;
};

// The focus after a move key.
int FocusAfter(ListMove move, const ListPosition& at, int rows, int range);

// The focus set to `item` (clamped), with `top` scrolled to show it.
ListPosition FocusItem(int item, const ListPosition& at, int rows, int range);

}  // namespace orv
