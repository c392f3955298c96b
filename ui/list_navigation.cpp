/*
 * Moves a list in two steps: FocusAfter names a line that may lie outside the list, and FocusItem
 * clamps it and adjusts the scrolling.
 */
#include "ui/list_navigation.h"

namespace orv {

int FocusAfter(ListMove move, const ListPosition& at, int rows, int range) {
  switch (move) {
    case ListMove::kUp:
      return at.focused - 1;
    case ListMove::kDown:
      return at.focused + 1;
    case ListMove::kPageUp:
      return at.focused - rows;
    case ListMove::kPageDown:
      return at.focused + rows;
    case ListMove::kFirstShown:
      return at.top;
    case ListMove::kLastShown:
      return at.top + rows - 1;
    case ListMove::kFirst:
      return 0;
    case ListMove::kLast:
      break;
  }
  return range - 1;
}

ListPosition FocusItem(int item, const ListPosition& at, int rows, int range) {
  if (range <= 0) return {0, 0};
  if (item < 0) item = 0;
  if (item >= range) item = range - 1;
  ListPosition out{item, at.top};
  if (item < out.top) out.top = item;
  if (rows > 0 && item >= out.top + rows) out.top = item - rows + 1;
  return out;
}

}  // namespace orv
