// The three list boxes of the parameter dialogs.
//
// ToggleListBox  lines with an on/off mark: Space, Enter or a double click
//                flips the focused line's "■"; Enter then moves to the next
//                line.
// PickListBox    the focused line carries "■", the others a blank; each move
//                of the focus tells the dialog (notifyCommand, with the list
//                as the source) and keeps where it came from (previousIndex).
// EchoPickListBox  the same, reacting only while `reacting` and `enabled`;
//                a dialog clears `reacting` while it puts in other lines.
#pragma once

#include <cstdint>

#include "ui/views/list_viewer.h"

namespace orv {

class ToggleListBox : public ListViewer {
 public:
  using ListViewer::ListViewer;

 protected:
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void DoubleClicked() override;

 private:
  void Toggle();
};

class PickListBox : public ListViewer {
 public:
  PickListBox(CenteredDialog* owner, const ViewRect& rect, ListScrollBar* scrollBar,
              uint16_t notifyCommand);

  uint16_t previousIndex = 0;
  const uint16_t notifyCommand;

 protected:
  void FocusMoved(int previous) override;
  virtual bool Reacts() const { return true; }
};

class EchoPickListBox : public PickListBox {
 public:
  EchoPickListBox(CenteredDialog* owner, const ViewRect& rect, ListScrollBar* scrollBar,
                  uint16_t notifyCommand, bool enabled);

  bool enabled;
  bool reacting = true;

 protected:
  bool Reacts() const override { return reacting && enabled; }
};

}  // namespace orv
