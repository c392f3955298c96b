// Putting a view on the cells its rectangle names.
#pragma once

#include <final/final.h>

#include "ui/view_rect.h"

namespace orv {

// The frame columns of a dialog as wide as the screen that its desktop
// draws instead (centered_dialog.h); the dialog's window starts after them.
int LeftInsetOf(const finalcut::FWidget* owner);

// The view covers the rectangle's cells of its owner, counted from the
// owner's top-left corner, frame included.
inline void Place(finalcut::FWidget& view, const ViewRect& rect) {
  view.ignorePadding();
  const int x = rect.ax + 1 - LeftInsetOf(view.getParentWidget());
  view.setGeometry(finalcut::FPoint{x, rect.ay + 1},
                   finalcut::FSize{static_cast<std::size_t>(rect.Width()),
                                   static_cast<std::size_t>(rect.Height())},
                   false);
}

// A scroll bar works out its arrows and thumb from its size, so it is
// resized once placed. Its owner list draws it with itself.
inline void PlaceScrollBar(finalcut::FScrollbar& bar, const ViewRect& rect) {
  bar.ignorePadding();
  const int x = rect.ax + 1 - LeftInsetOf(bar.getParentWidget());
  bar.setGeometry(finalcut::FPoint{x, rect.ay + 1},
                  finalcut::FSize{static_cast<std::size_t>(rect.Width()),
                                  static_cast<std::size_t>(rect.Height())});
  bar.resize();
}

}  // namespace orv
