#include "ui/views/status_line.h"

#include "ui/commands.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/screen_glyph.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

StatusLine::StatusLine(finalcut::FWidget* desktop, CommandSink sink)
    : finalcut::FWindow(desktop), sink_(std::move(sink)) {
  unsetFocusable();
  setAlwaysOnTop();
  // Its keys take clicks while a dialog runs, as the menu does.
  setFlags().menu_widget = true;
  adjustSize();
}

void StatusLine::adjustSize() {
  finalcut::FWindow::adjustSize();
  const auto width = getDesktopWidth();
  const auto height = getDesktopHeight();
  // Rows count from the one below the menu bar.
  setGeometry(finalcut::FPoint{1, static_cast<int>(height) - 1}, finalcut::FSize{width, 1}, false);
  drawn_ = false;
}

void StatusLine::Refresh() {
  const uint16_t context = FocusedHelpContext(hcMain);
  if (drawn_ && context == context_ && layout_.text.size() == getWidth()) return;
  context_ = context;
  redraw();
  // The loop may wait for the next key before it shows what changed. Only
  // the changed cells go out: forcing an update would send the whole
  // screen again (after every dialog that closes, as its help context goes).
  processTerminalUpdate();
}

void StatusLine::draw() {
  layout_ = LayoutStatusLine(context_, getWidth());
  drawn_ = true;
  const finalcut::FString text = ScreenText(layout_.text);
  for (std::size_t x = 0; x < text.getLength(); ++x) {
    bool hot = false;
    for (const StatusCell& item : layout_.items) {
      hot = hot || (x >= item.highlightBegin && x < item.highlightEnd);
    }
    UsePaint(*this, hot ? Paint::kStatusHot : Paint::kStatus);
    PrintGlyphs(*this, finalcut::FPoint{static_cast<int>(x) + 1, 1}, finalcut::FString(1, text[x]));
  }
  finalcut::FVTermAttribute::setNormal();
}

void StatusLine::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  const auto x = static_cast<std::size_t>(event->getX() - 1);
  for (const StatusCell& item : layout_.items) {
    if (x >= item.begin && x < item.end) {
      sink_(item.command);
      return;
    }
  }
}

}  // namespace orv
