#include "ui/views/label.h"

#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

Label::Label(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
             finalcut::FWidget* link)
    : finalcut::FWidget(owner), text_(ParseTildeText(text)), link_(link) {
  unsetFocusable();
  Place(*this, rect);
  owner->AddHotKey(text_.HotKey(), this);
}

void Label::OnHotKey(char) {
  if (link_ && link_->isEnabled() && link_->acceptFocus()) link_->setFocus();
  if (auto* dialog = getParentWidget()) dialog->redraw();
}

void Label::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  if (!LeaveFocusOf(this)) return;
  OnHotKey(0);
}

void Label::draw() {
  const bool lit = link_ && link_->hasFocus();
  const Paint normal = lit ? Paint::kLabelLit : Paint::kLabel;
  UsePaint(*this, normal);
  // The text starts one cell in, as in every label.
  print() << finalcut::FPoint{1, 1} << finalcut::FString(getWidth(), L' ');
  const finalcut::FString shown = ScreenText(text_.plain).left(getWidth() > 0 ? getWidth() - 1 : 0);
  for (std::size_t i = 0; i < shown.getLength(); ++i) {
    const bool hot = i >= text_.hotBegin && i < text_.hotEnd;
    UsePaint(*this, hot ? Paint::kLabelHot : normal);
    print() << finalcut::FPoint{static_cast<int>(i) + 2, 1} << shown[i];
  }
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
