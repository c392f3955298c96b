#include "ui/views/button.h"

#include <algorithm>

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
    event->accept();
    Press();
  }
}

void Button::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  if (!hasFocus() && !LeaveFocusOf(this)) return;
  if (!hasFocus()) setFocus();
  down_ = true;
  redraw();
}

void Button::onMouseUp(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left || !down_) return;
  down_ = false;
  redraw();
  const int x = event->getX(), y = event->getY();
  if (x >= 1 && y >= 1 && x <= static_cast<int>(getWidth()) && y <= static_cast<int>(getHeight())) {
    Press();
  }
}

void Button::onFocusIn(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void Button::onFocusOut(finalcut::FFocusEvent*) {
  down_ = false;
  redraw();
  FocusMovedIn(this);
}

void Button::draw() {
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const int s = w - 1;             // the shadow's column (0-based)
  const int titleRow = h / 2 - 1;  // the face row with the title
  const bool focused = hasFocus();
  const Paint face = focused ? Paint::kButtonFocus : Paint::kButton;
  const finalcut::FString title = ScreenText(title_.plain);
  const int length = static_cast<int>(title.getLength());
  for (int y = 0; y <= h - 2; ++y) {
    UsePaint(*this, Paint::kDialog);
    print() << finalcut::FPoint{1, y + 1} << finalcut::FString(std::size_t(w), L' ');
    // A pressed button moves one cell right and loses its shadow.
    const int faceStart = down_ ? 2 : 1;
    UsePaint(*this, face);
    print() << finalcut::FPoint{faceStart + 1, y + 1}
            << finalcut::FString(std::size_t(std::max(s - 1, 0)), L' ');
    if (!down_) {
      UsePaint(*this, Paint::kShadow);
      print() << finalcut::FPoint{s + 1, y + 1} << (y == 0 ? L'\u2584' : L'\u2588');
    }
    if (y == titleRow && length > 0) {
      int l = (s - length - 1) / 2;
      if (l < 1) l = 1;
      const int x = faceStart + l;
      for (int i = 0; i < length && x + i < s + (down_ ? 1 : 0); ++i) {
        const bool hot = static_cast<std::size_t>(i) >= title_.hotBegin &&
                         static_cast<std::size_t>(i) < title_.hotEnd;
        UsePaint(*this, hot ? (focused ? Paint::kButtonFocusHot : Paint::kButtonHot) : face);
        print() << finalcut::FPoint{x + i + 1, y + 1} << title[std::size_t(i)];
      }
    }
  }
  UsePaint(*this, Paint::kDialog);
  print() << finalcut::FPoint{1, h} << finalcut::FString(std::size_t(w), L' ');
  if (!down_) {
    UsePaint(*this, Paint::kShadow);
    print() << finalcut::FPoint{3, h}
            << finalcut::FString(std::size_t(std::max(s - 1, 0)), L'\u2580');
  }
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
