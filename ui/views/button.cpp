/*
 * Draws a button with its shadow and turns keys, its hot key and left clicks into Press. Press
 * hands the command to the owning dialog, as a broadcast or as a command that may end it. A click
 * takes two steps: the mouse press sets down_, and the release acts only while down_ is still set.
 */
#include "ui/views/button.h"

#include <algorithm>

#include "ui/views/cell_row.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

Button::Button(CenteredDialog* owner, const ViewRect& rect, std::string_view title,
               uint16_t command, unsigned flags)
    : finalcut::FWidget(owner),
      owner_(owner),
      title_(ParseTildeText(title)),
      command_(command),
      flags_(flags) {
  setFocusable();
  Place(*this, rect);
  // A title without a highlighted part gives key 0, which AddHotKey ignores.
  owner->AddHotKey(title_.HotKey(), this);
  if (flags & kDefault) owner->SetDefaultButton(this);
}

void Button::Press() {
  if (flags_ & kBroadcast) {
    owner_->HandleBroadcast(command_, this);
  } else {
    owner_->HandleCommand(command_);
  }
}

void Button::OnHotKey(char) {
  Press();
}

void Button::onKeyPress(finalcut::FKeyEvent* event) {
  const finalcut::FKey key = event->key();
  if (key == finalcut::FKey::Space || key == finalcut::FKey::Return ||
      key == finalcut::FKey::Enter) {
    // Accepting keeps the key from going on to the dialog, where Enter would press this focused
    // button again.
    event->accept();
    Press();
  }
}

void Button::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  // An input line that fails its validation keeps the focus; the click is then dropped and down_
  // stays false.
  if (!hasFocus() && !LeaveFocusOf(this)) return;
  if (!hasFocus()) setFocus();
  down_ = true;
  redraw();
}

void Button::onMouseUp(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left || !down_) return;
  // Cleared before Press, which may run another dialog while this button is still on the screen.
  down_ = false;
  redraw();
  const int x = event->getX(), y = event->getY();
  // Mouse positions count from 1; a release outside the button cancels the click.
  if (x >= 1 && y >= 1 && x <= static_cast<int>(getWidth()) && y <= static_cast<int>(getHeight())) {
    Press();
  }
}

void Button::onFocusIn(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void Button::onFocusOut(finalcut::FFocusEvent*) {
  // Losing the focus also cancels a held click, so the later release does nothing.
  down_ = false;
  redraw();
  FocusMovedIn(this);
}

void Button::draw() {
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const int s = w - 1;             // the shadow's column (0-based)
  // With a height of 4 the face has rows 0 to 2 and the title stands in row 1.
  const int titleRow = h / 2 - 1;  // the face row with the title
  const bool focused = hasFocus();
  const Paint face = focused ? Paint::kButtonFocus : Paint::kButton;
  const finalcut::FString title = ScreenText(title_.plain);
  const int length = static_cast<int>(title.getLength());
  // A pressed button moves one cell right and loses its shadow.
  const int faceStart = down_ ? 2 : 1;
  for (int y = 0; y <= h - 2; ++y) {
    CellRow cells(w, Paint::kDialog);
    for (int x = faceStart; x < faceStart + std::max(s - 1, 0); ++x) cells.Put(x, L' ', face);
    if (!down_) cells.Put(s, y == 0 ? L'\u2584' : L'\u2588', Paint::kShadow);
    if (y == titleRow && length > 0) {
      // "OK" on a button 10 wide: s = 9, l = 3, so the title starts at column 4.
      int l = (s - length - 1) / 2;
      if (l < 1) l = 1;
      const int x = faceStart + l;
      // A long title is cut where the face ends, one column further right while pressed.
      for (int i = 0; i < length && x + i < s + (down_ ? 1 : 0); ++i) {
        const bool hot = static_cast<std::size_t>(i) >= title_.hotBegin &&
                         static_cast<std::size_t>(i) < title_.hotEnd;
        cells.Put(x + i, title[std::size_t(i)],
                  hot ? (focused ? Paint::kButtonFocusHot : Paint::kButtonHot) : face);
      }
    }
    cells.Print(*this, y + 1);
  }
  CellRow bottom(w, Paint::kDialog);
  if (!down_) {
    for (int x = 2; x < 2 + std::max(s - 1, 0); ++x) bottom.Put(x, L'\u2580', Paint::kShadow);
  }
  bottom.Print(*this, h);
}

}  // namespace orv
