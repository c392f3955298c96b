// CenteredDialog: the editor's dialog, centred on the desktop, or standing
// where its layout puts it (the parameter dialogs, Portal-Magics beside the
// Portal dialog, Insert Magic).
//
// It cannot be moved, resized, zoomed or closed by the mouse; Esc cancels it.
// It runs modally and ends with a command: cmOK, cmCancel, cmYes or cmNo.
//
// Keys reach the focused control first. What it leaves reaches the dialog:
// the status line's keys of the focused view's help context (F10 Ok, F1
// Help), Esc, Enter (the default button), and the hot keys, with Alt or,
// since the focused control does not take letters, alone. Nothing the dialog
// gets goes on to the menu bar: while a dialog runs, it owns the keyboard.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/commands.h"
#include "ui/view_rect.h"

namespace orv {

class Button;

// A control that reacts to a hot key of its own (the highlighted letter of
// a label, button or check box item). Its hot keys are the toolkit's
// accelerators of its dialog; it gets them as accelerator events.
class HotKeyReceiver {
 public:
  virtual ~HotKeyReceiver() = default;
  virtual void OnHotKey(char key) = 0;
  // What the control's onAccel does: OnHotKey with the key being handled.
  void TakeAccelerator(finalcut::FAccelEvent* event);
  // The control the hot key focuses, when it only focuses one; a hot key
  // of the control that has the focus already does not test it.
  virtual finalcut::FWidget* FocusedByHotKey() { return nullptr; }
};

// A view whose looks follow the focus of another (a label lit while its
// control has the focus); its dialog asks it before every redraw and
// whenever the focus moves.
class FocusFollower {
 public:
  virtual ~FocusFollower() = default;
  // Takes the look the focus asks for; true when that changed it.
  virtual bool FollowFocus() = 0;
};

// A view with a help context; the status line and the help window use the
// focused view's, or its owner's when it has none.
class HelpContextView {
 public:
  virtual ~HelpContextView() = default;
  uint16_t HelpContext() const { return helpContext_; }
  void SetHelpContext(uint16_t context) { helpContext_ = context; }

 private:
  uint16_t helpContext_ = hcNoContext;
};

// The help context of the focused view, or `fallback` (the application's).
uint16_t FocusedHelpContext(uint16_t fallback);

// A cell of a dialog's frame that the desktop draws (0-based, on the
// desktop).
struct EdgeCell {
  int x, y;
  wchar_t c;
};

class CenteredDialog : public finalcut::FDialog, public HelpContextView {
 public:
  enum class Placement {
    kCentered,  // `bounds` gives only the size
    kAtBounds,  // `bounds` are its cells on the layout screen (OnLayoutScreen)
  };

  // The title is code page 437, cut to 80 characters.
  CenteredDialog(finalcut::FWidget* desktop, const ViewRect& bounds, std::string_view title,
                 Placement placement = Placement::kCentered);
  ~CenteredDialog() override;

  // Runs the dialog modally; returns the command that ended it.
  uint16_t Run();
  // Ends a running dialog with the command, when it is valid to; true when
  // it ends.
  bool EndModal(uint16_t command);
  // Ends it on the way out of the editor (RequestExit), as Esc does; true
  // when it ends.
  virtual bool EndForExit() { return EndModal(cmCancel); }

  // The dialog that runs at the moment (the innermost), or null.
  static CenteredDialog* Running();

  // Registers a hot key (Alt+letter, and the letter alone) among the
  // toolkit's accelerators of the dialog, in insertion order. Where two
  // controls of one dialog share a letter, the focused one gets it, else
  // the control inserted first. `target` is the control itself.
  void AddHotKey(char key, HotKeyReceiver* target);
  void SetDefaultButton(Button* button) { defaultButton_ = button; }

  // The part of its help context that help opens at while this dialog is
  // in front (the dialogs that share a context each have their own page).
  const std::string& HelpPart() const { return helpPart_; }
  void SetHelpPart(std::string part) { helpPart_ = std::move(part); }

  // What a button or the status line sends. The default ends the dialog
  // with cmOK, cmCancel, cmYes and cmNo and opens help for cmHelp.
  virtual void HandleCommand(uint16_t command);
  // What a broadcasting button or a list tells its dialog.
  virtual void HandleBroadcast(uint16_t command, finalcut::FWidget* source);
  // Whether the dialog may end with the command; the default asks every
  // input line with a test, in insertion order, and stops at a refusal.
  virtual bool Valid(uint16_t command);

  // Activation and the focus back to `control` (one of its own), when a
  // dialog this one ran has ended or the screen was covered meanwhile.
  void TakeBack(finalcut::FWidget* control);

  // Before the focus moves to another control: the focused input line's
  // test. False keeps the focus where it is.
  bool ReleaseFocus();

  // After a control gained or lost the focus (it redraws itself): the
  // views that follow the focus and changed are redrawn, nothing else, so
  // that a focus move sends only the cells that change.
  void FocusMoved();

  // After a key, a click or anything else that may have moved the focus
  // without the toolkit's focus events (a hot key, a click, a box that
  // closed): the control that lost the focus and the one that has it now
  // are drawn again, so that exactly one looks focused.
  void ShowFocus();
  // The control of this dialog that has the focus now, or null.
  finalcut::FWidget* ControlWithFocus() const;

  // The frame's cells that the desktop draws, and the columns of the frame
  // left to it on the left (0 or 1): the dialog's own views stand that
  // much to the left in its window.
  std::vector<EdgeCell> EdgeColumns() const;
  int LeftInset() const { return insetLeft_; }
  // It has ended and goes once its run returns.
  bool Ending() const { return ending_; }

  // The size the dialog was built with, in cells.
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }

  // Keys left by the focused control, as described above. A control that
  // wants a plain letter of its own handles it before. The dialog hands a
  // hot key to its control itself rather than leaving it to the toolkit,
  // which would offer the keys it does not know to the menu bar and take
  // Alt+digit for switching windows.
  bool DispatchHotKey(finalcut::FKey key);

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void onMouseUp(finalcut::FMouseEvent* event) override;
  void onMouseMove(finalcut::FMouseEvent* event) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* event) override;
  void adjustSize() override;
  // The toolkit repaints its own title bar when a window is (de)activated;
  // the dialog's frame is drawn over it again.
  void onWindowActive(finalcut::FEvent* event) override;
  void onWindowInactive(finalcut::FEvent* event) override;
  void onWindowRaised(finalcut::FEvent* event) override;
  void onWindowLowered(finalcut::FEvent* event) override;
  // The frame's top line with the title, alone.
  void DrawTopLine();

 private:
  // Centred, or at its bounds: its place on the desktop.
  void Center(bool adjust);
  void PressDefault();
  // The accelerator the key reaches: the focused control's, else the first.
  const FAccelerator* HotKeyEntry(finalcut::FKey key) const;
  // The control of this dialog with the focus (or the one it had last).
  finalcut::FWidget* FocusedControl() const;

  ViewRect bounds_;
  ViewRect at_;  // where it stands on the desktop, frame included
  int insetLeft_ = 0, insetRight_ = 0;
  Placement placement_;
  std::string title_;  // code page 437
  std::string helpPart_;
  Button* defaultButton_ = nullptr;
  finalcut::FWidget* shownFocus_ = nullptr;  // drawn as focused
  uint16_t endCommand_ = cmCancel;
  bool running_ = false;
  bool ending_ = false;
  bool centering_ = false;
};

// ShowFocus of every running dialog.
void ShowFocusOfRunningDialogs();

// The frame cells of the running dialogs that the desktop draws.
std::vector<EdgeCell> OpenDialogEdges();
// The desktop draws them again; `closed` are cells of a dialog that has
// ended, given back to the desktop's own pattern.
void RedrawDesktopEdges(const std::vector<EdgeCell>& closed = {});

// The left frame columns of `owner` that the desktop draws (see Place).
int LeftInsetOf(const finalcut::FWidget* owner);

// Before a click moves the focus to `view`: its dialog's ReleaseFocus.
bool LeaveFocusOf(finalcut::FWidget* view);

// After `view` gained or lost the focus: its dialog's FocusMoved.
void FocusMovedIn(finalcut::FWidget* view);

// The letter a key stands for as a hot key: Alt+letter or the plain letter,
// upper-cased; 0 for any other key. `plain` tells which it was.
char HotKeyOf(finalcut::FKey key, bool* plain = nullptr);

}  // namespace orv
