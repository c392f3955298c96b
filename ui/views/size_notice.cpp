/*
 * Covers the whole desktop with a notice while the terminal is too small, and gives the screen and
 * the focus back once it is large enough. Follow compares the current size with covering_ and
 * drawnSize_ and does nothing when neither calls for a change; draw records the size it painted
 * for.
 */
#include "ui/views/size_notice.h"

#include "ui/editor_terminal.h"
#include "ui/text_wrap.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/screen_glyph.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

SizeNotice::SizeNotice(finalcut::FWidget* desktop) : finalcut::FWindow(desktop) {
  setFocusable();
  setAlwaysOnTop();
  // It takes the keys while a dialog runs modally, as the status line takes
  // its clicks.
  setFlags().menu_widget = true;
  hide();
}

void SizeNotice::Cover() {
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), getDesktopHeight()},
              false);
}

void SizeNotice::Follow() {
  const TerminalSize size{static_cast<int>(getDesktopWidth()),
                          static_cast<int>(getDesktopHeight())};
  const bool small = !LargeEnough(size);
  if (small && !covering_) {
    covering_ = true;
    // Must be read before setFocus below, which moves the focus to the notice.
    focus_ = getFocusWidget();
    // The menu bar stays on top of every window; it goes while covered.
    if (finalcut::FWidget* bar = getMenuBar()) bar->hide();
    Cover();
    show();
    raiseWindow(this);
    setFocus();
    redraw();
    forceTerminalUpdate();
  } else if (small && drawnSize_ != finalcut::FSize{getDesktopWidth(), getDesktopHeight()}) {
    Cover();
    redraw();
    forceTerminalUpdate();
  } else if (!small && covering_) {
    covering_ = false;
    hide();
    if (finalcut::FWidget* bar = getMenuBar()) bar->show();
    // A running dialog gets the remembered widget through TakeBack; without one the widget is
    // focused directly, if there was any.
    if (CenteredDialog* dialog = CenteredDialog::Running()) {
      dialog->TakeBack(focus_);
    } else if (focus_) {
      focus_->setFocus();
    }
    focus_ = nullptr;
    if (auto* root = getRootWidget()) root->redraw();
    RedrawDesktopEdges();
    forceTerminalUpdate();
  }
}

void SizeNotice::draw() {
  drawnSize_ = finalcut::FSize{getDesktopWidth(), getDesktopHeight()};
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  UsePaint(*this, Paint::kDialog);
  for (int y = 1; y <= h; ++y) {
    print() << finalcut::FPoint{1, y} << finalcut::FString(std::size_t(w), L' ');
  }
  const TerminalSize size{w, h};
  const auto rows = WrapText(TooSmallNotice(size), static_cast<std::size_t>(w));
  int y = (h - static_cast<int>(rows.size())) / 2 + 1;
  for (const TextRow& row : rows) {
    if (y >= 1 && y <= h) {
      PrintGlyphs(*this, finalcut::FPoint{1 + static_cast<int>(row.indent), y},
                  ScreenText(row.text));
    }
    ++y;
  }
  finalcut::FVTermAttribute::setNormal();
}

void SizeNotice::onKeyPress(finalcut::FKeyEvent* event) {
  event->accept();  // nothing underneath can be seen to be typed into
}

// Empty, so that a click on the notice does nothing.
void SizeNotice::onMouseDown(finalcut::FMouseEvent*) {}

}  // namespace orv
