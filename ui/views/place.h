// Putting a view on the cells its rectangle names.
#pragma once

#include <final/final.h>

#include "ui/view_rect.h"

namespace orv {

// The view covers the rectangle's cells of its owner, counted from the
// owner's top-left corner, frame included.
inline void Place(finalcut::FWidget& view, const ViewRect& rect) {
  view.ignorePadding();
  view.setGeometry(finalcut::FPoint{rect.ax + 1, rect.ay + 1},
                   finalcut::FSize{static_cast<std::size_t>(rect.Width()),
                                   static_cast<std::size_t>(rect.Height())},
                   false);
}

// A scroll bar works out its arrows and thumb from its size, so it is
// resized once placed. Its owner list draws it with itself.
inline void PlaceScrollBar(finalcut::FScrollbar& bar, const ViewRect& rect) {
  bar.ignorePadding();
  bar.setGeometry(finalcut::FPoint{rect.ax + 1, rect.ay + 1},
                  finalcut::FSize{static_cast<std::size_t>(rect.Width()),
                                  static_cast<std::size_t>(rect.Height())});
  bar.resize();
}

}  // namespace orv
