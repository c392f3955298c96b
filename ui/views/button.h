// Button: a command on the dialog's surface.
//
// Drawn by hand rather than as a FINAL CUT FButton. A subclass of FButton
// was tried against the editor's scenarios. Mended by overriding (the title
// padded with a blank where face and title differ in width by an odd number
// of cells, since the stock centring puts it one cell right of the layouts;
// the hot-key colour taken from the label's on 8 colours; Space and Enter
// pressing it at once, since the stock press with its click animation
// ended the editor with an abort in box_button_focused), it passed
// one_focus_* at 8 and 256 colours and TERM=linux, hot_keys_visible and
// bytes_per_key (every key under 400 bytes). It failed where its shadow is
// concerned:
// - locales (LANG unset, C): the toolkit's block shadow comes out blank;
// - monochrome (TERM=vt100): the toolkit draws no shadow at all on a
//   monochrome screen, and puts pointers in the focused face's margins.
// A shadow of our own as a child of the button is clipped to the face; as
// views beside it, it holds outside UTF-8 but not in monochrome, where the
// button blanks the column right of its face each time it is drawn. The
// shadow and that column are drawn in FButton's private draw: mending them
// means drawing the button whole, which is what this view does.
//
// The button's rectangle holds its face (all rows but the last, all columns
// but the first and last) and its shadow (the last column and the last
// row); the title stands in the face's middle row. Space, Enter while it
// has the focus, its hot key or a click press it. A pressed button sends its
// command to the dialog, or, when it broadcasts, tells the dialog without
// ending it.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string_view>

#include "ui/tilde_text.h"
#include "ui/view_rect.h"
#include "ui/views/centered_dialog.h"

namespace orv {

class Button : public finalcut::FWidget, public HotKeyReceiver {
 public:
  enum Flags : unsigned { kNormal = 0, kDefault = 1, kBroadcast = 2 };

  Button(CenteredDialog* owner, const ViewRect& rect, std::string_view title, uint16_t command,
         unsigned flags = kNormal);

  void Press();
  void OnHotKey(char key) override;
  void onAccel(finalcut::FAccelEvent* event) override { TakeAccelerator(event); }
  uint16_t Command() const { return command_; }

 private:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void onMouseUp(finalcut::FMouseEvent* event) override;
  void onFocusIn(finalcut::FFocusEvent* event) override;
  void onFocusOut(finalcut::FFocusEvent* event) override;

  CenteredDialog* owner_;
  TildeText title_;  // code page 437
  uint16_t command_;
  unsigned flags_;
  bool down_ = false;
};

}  // namespace orv
