// ListViewer: a one-column list of lines with a vertical scroll bar beside
// it (a view of its own, inserted before the list).
//
// The focused line is lit while the list has the focus. Up, Down, PgUp,
// PgDn, Home (first line shown), End (last line shown), Ctrl-PgUp and
// Ctrl-PgDn move the focus; so do a click, the wheel and the scroll bar.
// Its data record is its lines and the focused line.
//
// Drawn by hand rather than a stock FListBox: the layouts put each list's
// scroll bar beside it as a view of its own, and a list's lines carry marks
// that the dialog replaces in place.
#pragma once

#include <final/final.h>

#include <memory>

#include "ui/list_navigation.h"
#include "ui/list_record.h"
#include "ui/view_rect.h"

namespace orv {

class CenteredDialog;
class ListViewer;

// The vertical scroll bar of a list. A click on it, or the wheel over it,
// moves its list's focus (an arrow by a line, the track by a page, a drag
// of the thumb to where it is dropped), and the list takes the keyboard
// focus: the toolkit's bar would hand it to the dialog.
class ListScrollBar : public finalcut::FScrollbar {
 public:
  explicit ListScrollBar(finalcut::FWidget* owner)
      : finalcut::FScrollbar(finalcut::Orientation::Vertical, owner) {}

  void onMouseDown(finalcut::FMouseEvent* event) override;
  // A quick second click scrolls once more, as the first did.
  void onMouseDoubleClick(finalcut::FMouseEvent* event) override { onMouseDown(event); }
  void onWheel(finalcut::FWheelEvent* event) override;

 private:
  friend class ListViewer;
  // The list takes the focus, unless the control it leaves refuses.
  bool FocusList();

  ListViewer* list_ = nullptr;
};

class ListViewer : public finalcut::FWidget {
 public:
  ListViewer(CenteredDialog* owner, const ViewRect& rect, ListScrollBar* scrollBar);

  void SetData(const ListRecord& record);
  ListRecord Data() const;

  // Shows other lines, focused on the first; no reaction to the change.
  void NewList(std::shared_ptr<StringList> lines);
  const std::shared_ptr<StringList>& Lines() const { return lines_; }
  int Focused() const { return at_.focused; }
  int Range() const { return range_; }
  void SetRange(int range);
  // Moves the focus without any reaction.
  void SetFocused(int item) { PutFocus(item); }
  // Moves the focus as the user does, with the list's reaction.
  void FocusItemNum(int item);

 protected:
  CenteredDialog* Owner() const { return owner_; }
  // Replaces line `index` in place and shows it.
  void ReplaceLine(int index, std::string line);
  // After the user moved the focus from `previous`.
  virtual void FocusMoved(int previous);
  // A double click on the focused line.
  virtual void DoubleClicked();

  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* event) override;
  void onWheel(finalcut::FWheelEvent* event) override;
  void onFocusIn(finalcut::FFocusEvent* event) override;
  void onFocusOut(finalcut::FFocusEvent* event) override;

 private:
  void draw() override;
  void SyncScrollBar();
  // What a click or the wheel on the scroll bar asks for.
  void ScrollBarMoved();
  // Sets the focus without any reaction.
  void PutFocus(int item);

  CenteredDialog* owner_;
  ListScrollBar* scrollBar_;
  std::shared_ptr<StringList> lines_;
  int range_ = 0;
  ListPosition at_;
};

}  // namespace orv
