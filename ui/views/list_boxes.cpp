/*
 * Keeps the marks in list lines in step with the user's input. The toggle box flips the focused
 * line's mark and leaves moving to ListViewer. The pick box hooks into FocusMoved, which
 * FocusItemNum calls once the focus has changed: it shifts the mark first and tells the owner
 * last.
 */
#include "ui/views/list_boxes.h"

#include "ui/list_marks.h"
#include "ui/views/centered_dialog.h"

namespace orv {

void ToggleListBox::Toggle() {
  // At() is evaluated before ReplaceLine can test the index, so the bound is tested here; SetRange
  // can make the range longer than the lines.
  if (!Lines() || Focused() >= static_cast<int>(Lines()->Count())) return;
  ReplaceLine(Focused(), FlipChosenMark(Lines()->At(static_cast<std::size_t>(Focused()))));
}

void ToggleListBox::onKeyPress(finalcut::FKeyEvent* event) {
  const finalcut::FKey key = event->key();
  if (key == finalcut::FKey::Space) {
    event->accept();
    Toggle();
  } else if (key == finalcut::FKey::Return || key == finalcut::FKey::Enter) {
    event->accept();
    Toggle();
    if (Focused() + 1 < Range()) FocusItemNum(Focused() + 1);
  } else {
    ListViewer::onKeyPress(event);
  }
}

void ToggleListBox::DoubleClicked() {
  Toggle();
}

PickListBox::PickListBox(CenteredDialog* owner, const ViewRect& rect, ListScrollBar* scrollBar,
                         uint16_t command)
    : ListViewer(owner, rect, scrollBar), notifyCommand(command) {}

void PickListBox::FocusMoved(int previous) {
  if (!Reacts()) return;
  // Stored before the broadcast, because the owner's handler may read it to learn which entry was
  // left.
  previousIndex = static_cast<uint16_t>(previous);
  const auto& lines = Lines();
  if (lines) {
    if (previous >= 0 && previous < static_cast<int>(lines->Count())) {
      ReplaceLine(previous, WithChosenMark(lines->At(static_cast<std::size_t>(previous)), false));
    }
    if (Focused() < static_cast<int>(lines->Count())) {
      ReplaceLine(Focused(), WithChosenMark(lines->At(static_cast<std::size_t>(Focused())), true));
    }
  }
  Owner()->HandleBroadcast(notifyCommand, this);
}

EchoPickListBox::EchoPickListBox(CenteredDialog* owner, const ViewRect& rect,
                                 ListScrollBar* scrollBar, uint16_t command, bool isEnabled)
    : PickListBox(owner, rect, scrollBar, command), enabled(isEnabled) {}

}  // namespace orv
