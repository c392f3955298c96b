#include "ui/views/label.h"

#include "ui/views/place.h"
#include "ui/views/screen_text.h"

namespace orv {

namespace {

// "~N~EMT Groups:" in the toolkit's form, "&NEMT Groups:".
finalcut::FString ToolkitText(std::string_view text) {
  const TildeText parsed = ParseTildeText(text);
  if (parsed.hotEnd <= parsed.hotBegin) return ScreenText(parsed.plain);
  const std::string_view plain(parsed.plain);
  return ScreenText(std::string(plain.substr(0, parsed.hotBegin)) + '&' +
                    std::string(plain.substr(parsed.hotBegin)));
}

// The text starts one cell in, as in every label.
ViewRect TextCells(const ViewRect& rect) {
  return {rect.ax + 1, rect.ay, rect.bx, rect.by};
}

}  // namespace

Label::Label(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
             finalcut::FWidget* link)
    : finalcut::FLabel(ToolkitText(text), owner), link_(link) {
  unsetFocusable();
  Place(*this, TextCells(rect));
  // The accelerator widget gets the toolkit's entries for the hot key; the
  // dialog's own add Alt with the capital letter.
  setAccelWidget(link);
  owner->AddHotKey(ParseTildeText(text).HotKey(), this);
}

Label::~Label() {
  // The toolkit's label leaves its call-back on the control behind; a
  // control that outlives its label would call it when it goes.
  if (link_) link_->delCallback(this);
}

void Label::OnHotKey(char) {
  if (link_ && link_->isEnabled() && link_->acceptFocus()) link_->setFocus();
  FocusMovedIn(this);
}

void Label::onAccel(finalcut::FAccelEvent* event) {
  // A control that cannot take the focus now (a magic's values while there
  // is no magic) stays where it is.
  if (link_ && link_->acceptFocus()) {
    finalcut::FLabel::onAccel(event);
    FocusMovedIn(this);
  }
  event->accept();
}

bool Label::FollowFocus() {
  const bool lit = link_ && link_->hasFocus();
  if (lit == hasEmphasis()) return false;
  setEmphasis(lit);
  return true;
}

void Label::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  if (!LeaveFocusOf(this)) return;
  OnHotKey(0);
}

}  // namespace orv
