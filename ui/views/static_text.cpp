/*
 * Paints fixed text on a dialog, optionally boxed. The constructor copies the text and sets the
 * rectangle; each draw then clears the area, draws the box and wraps the text afresh, keeping no
 * layout in between.
 */
#include "ui/views/static_text.h"

#include <algorithm>

#include "ui/text_wrap.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/place.h"
#include "ui/views/screen_glyph.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

StaticText::StaticText(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
                       bool framed)
    : finalcut::FWidget(owner), text_(text), framed_(framed) {
  unsetFocusable();
  // It lies under the controls inserted later and must never take their
  // mouse clicks.
  setDisable();
  // The frame grows the widget by one cell on each side, which draw takes off again as its inset,
  // so the text keeps the width of rect either way.
  Place(*this, framed ? ViewRect{rect.ax - 1, rect.ay - 1, rect.bx + 1, rect.by + 1} : rect);
}

void StaticText::draw() {
  UsePaint(*this, Paint::kDialog);
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const int inset = framed_ ? 1 : 0;
  for (int y = 1; y <= h; ++y) {
    print() << finalcut::FPoint{1, y} << finalcut::FString(std::size_t(w), L' ');
  }
  if (framed_) {
    PrintGlyphs(*this, finalcut::FPoint{1, 1},
                finalcut::FString(1, L'\u250C') + finalcut::FString(std::size_t(w - 2), L'\u2500') +
                    finalcut::FString(1, L'\u2510'));
    for (int y = 2; y < h; ++y) {
      PrintGlyphs(*this, finalcut::FPoint{1, y}, finalcut::FString(1, L'\u2502'));
      PrintGlyphs(*this, finalcut::FPoint{w, y}, finalcut::FString(1, L'\u2502'));
    }
    PrintGlyphs(*this, finalcut::FPoint{1, h},
                finalcut::FString(1, L'\u2514') + finalcut::FString(std::size_t(w - 2), L'\u2500') +
                    finalcut::FString(1, L'\u2518'));
  }
  // The text broken into rows of the width, centred where it asks to be.
  const int width = w - 2 * inset;
  // Leaving early must also reset the attributes UsePaint set, as the normal end does.
  if (width <= 0 || text_.empty()) {
    finalcut::FVTermAttribute::setNormal();
    return;
  }
  int row = 1 + inset;
  for (const TextRow& line : WrapText(text_, static_cast<std::size_t>(width))) {
    // Rows that do not fit are dropped: framed with h = 5, text fills rows 2 to 4 and row 5 stays
    // border.
    if (row > h - inset) break;
    PrintGlyphs(*this, finalcut::FPoint{1 + inset + static_cast<int>(line.indent), row},
                ScreenText(line.text));
    ++row;
  }
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
