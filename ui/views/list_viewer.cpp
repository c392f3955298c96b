/*
 * Moves a focused position through a list of lines, draws the visible part and keeps the scroll
 * bar in step. Keys, clicks, the wheel and the bar go through FocusItemNum, which reports a real
 * change to FocusMoved; SetData, NewList, SetRange and SetFocused call PutFocus directly and so
 * stay silent. PutFocus computes the new position, sets the bar from it and redraws. List and bar
 * hold pointers to each other, tied together in the list's constructor.
 */
#include "ui/views/list_viewer.h"

#include <algorithm>
#include <optional>

#include "ui/views/cell_row.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

bool ListScrollBar::FocusList() {
  if (!list_) return false;
  if (list_->hasFocus()) return true;
  // The control being left may refuse, for instance an input line whose text fails its test; the
  // click or wheel step is then dropped.
  if (!LeaveFocusOf(list_)) return false;
  list_->setFocus();
  return true;
}

void ListScrollBar::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() == finalcut::MouseButton::Left && !FocusList()) return;
  finalcut::FScrollbar::onMouseDown(event);
  // The toolkit's bar gives the focus to its owner, the dialog: back to the
  // list, which it scrolls.
  if (list_ && !list_->hasFocus() && list_->isShown()) list_->setFocus();
  if (auto* parent = getParentWidget()) parent->redraw();
}

void ListScrollBar::onWheel(finalcut::FWheelEvent* event) {
  if (!FocusList()) return;
  finalcut::FScrollbar::onWheel(event);
}

ListViewer::ListViewer(CenteredDialog* owner, const ViewRect& rect, ListScrollBar* scrollBar)
    : finalcut::FWidget(owner), owner_(owner), scrollBar_(scrollBar) {
  setFocusable();
  // The cursor stands on the current item, as the tests and screen readers
  // expect.
  setVisibleCursor();
  Place(*this, rect);
  // The bar is optional. When given, it must already be constructed, since its list_ is written
  // here.
  if (scrollBar_) {
    scrollBar_->list_ = this;
    scrollBar_->addCallback("change-value", [this] { ScrollBarMoved(); });
  }
}

void ListViewer::SetData(const ListRecord& record) {
  lines_ = record.lines;
  range_ = lines_ ? static_cast<int>(lines_->Count()) : 0;
  // The old position is cleared first, so that the top line of the former list does not carry over
  // into the new one.
  at_ = {};
  PutFocus(record.focused);
}

ListRecord ListViewer::Data() const {
  return {lines_, static_cast<uint16_t>(at_.focused)};
}

void ListViewer::NewList(std::shared_ptr<StringList> lines) {
  lines_ = std::move(lines);
  range_ = lines_ ? static_cast<int>(lines_->Count()) : 0;
  at_ = {};
  PutFocus(0);
}

// Changes the number of items but not the lines: a caller that appends or removes a line calls
// this afterwards. The focus is set again so that it is worked out against the new range.
void ListViewer::SetRange(int range) {
  range_ = range;
  PutFocus(at_.focused);
}

void ListViewer::PutFocus(int item) {
  at_ = FocusItem(item, at_, static_cast<int>(getHeight()), range_);
  SyncScrollBar();
  redraw();
}

void ListViewer::FocusItemNum(int item) {
  const int previous = at_.focused;
  PutFocus(item);
  // Compares where the focus ended up, not what was asked for: a move that changes nothing causes
  // no reaction.
  if (at_.focused != previous) FocusMoved(previous);
}

void ListViewer::ReplaceLine(int index, std::string line) {
  if (!lines_ || index < 0 || index >= static_cast<int>(lines_->Count())) return;
  lines_->Replace(static_cast<std::size_t>(index), std::move(line));
  redraw();
}

void ListViewer::FocusMoved(int) {}
void ListViewer::DoubleClicked() {}

void ListViewer::SyncScrollBar() {
  if (!scrollBar_) return;
  // Values are item numbers from 0: 5 lines give 0 to 4, and an empty list gives 0 to 0 instead of
  // a maximum of -1.
  scrollBar_->setRange(0, std::max(range_ - 1, 0));
  // The document's size first, then the page's: the thumb's length is
  // their ratio.
  scrollBar_->setPageSize(std::max(range_, 1), static_cast<int>(getHeight()));
  scrollBar_->setValue(at_.focused);
  scrollBar_->calculateSliderValues();
}

void ListViewer::ScrollBarMoved() {
  // The bar's value follows the focus; an arrow or the track only tells how
  // to move.
  using Scroll = finalcut::FScrollbar::ScrollType;
  const int rows = static_cast<int>(getHeight());
  int item = at_.focused;
  switch (scrollBar_->getScrollType()) {
    case Scroll::StepBackward:
    case Scroll::WheelUp:
      item = FocusAfter(ListMove::kUp, at_, rows, range_);
      break;
    case Scroll::StepForward:
    case Scroll::WheelDown:
      item = FocusAfter(ListMove::kDown, at_, rows, range_);
      break;
    case Scroll::PageBackward:
      item = FocusAfter(ListMove::kPageUp, at_, rows, range_);
      break;
    case Scroll::PageForward:
      item = FocusAfter(ListMove::kPageDown, at_, rows, range_);
      break;
    case Scroll::Jump:
      // After a drag the bar's value is taken as the item itself, which works because
      // SyncScrollBar sets the bar's range in items.
      item = scrollBar_->getValue();
      break;
    case Scroll::None:
      return;
  }
  if (item != at_.focused) {
    FocusItemNum(item);
  } else {
    SyncScrollBar();  // the toolkit may have moved the thumb on its own
    scrollBar_->redraw();
  }
}

void ListViewer::onKeyPress(finalcut::FKeyEvent* event) {
  using finalcut::FKey;
  const int rows = static_cast<int>(getHeight());
  std::optional<ListMove> step;
  switch (event->key()) {
    case FKey::Up:
      step = ListMove::kUp;
      break;
    case FKey::Down:
      step = ListMove::kDown;
      break;
    case FKey::Page_up:
      step = ListMove::kPageUp;
      break;
    case FKey::Page_down:
      step = ListMove::kPageDown;
      break;
    case FKey::Home:
      step = ListMove::kFirstShown;
      break;
    case FKey::End:
      step = ListMove::kLastShown;
      break;
    case FKey::Ctrl_page_up:
      step = ListMove::kFirst;
      break;
    case FKey::Ctrl_page_down:
      step = ListMove::kLast;
      break;
    default:
      // The event stays unaccepted, so that other keys can still reach the dialog.
      return;
  }
  event->accept();
  FocusItemNum(FocusAfter(*step, at_, rows, range_));
}

void ListViewer::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  // The owner is asked before the focus moves; if the control that has it refuses, the click
  // neither focuses the list nor selects a line.
  if (!hasFocus() && !owner_->ReleaseFocus()) return;
  if (!hasFocus()) setFocus();
  const int item = at_.top + event->getY() - 1;
  // A click below the last line still gives the list the focus but leaves the current item as it
  // is.
  if (item < range_) FocusItemNum(item);
}

void ListViewer::onMouseDoubleClick(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  const int item = at_.top + event->getY() - 1;
  if (item == at_.focused && item < range_) DoubleClicked();
}

void ListViewer::onWheel(finalcut::FWheelEvent* event) {
  const bool up = event->getWheel() == finalcut::MouseWheel::Up;
  FocusItemNum(at_.focused + (up ? -1 : 1));
}

void ListViewer::onFocusIn(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void ListViewer::onFocusOut(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void ListViewer::draw() {
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const bool focused = hasFocus();
  for (int row = 0; row < h; ++row) {
    const int item = at_.top + row;
    Paint paint = Paint::kList;
    // An empty list has its focused index at 0 too; without the range test its blank first row
    // would be lit.
    if (item == at_.focused && range_ > 0)
      paint = focused ? Paint::kListFocus : Paint::kListCurrent;
    CellRow cells(w, paint);
    // Both bounds are needed, as range_ can be set apart from the lines; rows past either one are
    // printed blank.
    if (lines_ && item < range_ && item < static_cast<int>(lines_->Count())) {
      // Lines start one cell in.
      cells.Put(1, ScreenText(lines_->At(std::size_t(item))), paint);
    }
    cells.Print(*this, row + 1);
  }
  // Column 2 is where the text begins, columns counting from 1. With top 10 and item 12 focused,
  // the cursor goes to row 3.
  if (focused && range_ > 0) setCursorPos(finalcut::FPoint{2, at_.focused - at_.top + 1});
  if (scrollBar_) scrollBar_->redraw();
}

}  // namespace orv
