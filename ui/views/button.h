// Button: a command on the dialog's surface.
//
// Drawn by hand rather than as a FINAL CUT FButton: below 16 colours the
// stock button marks its hot key by underlining alone, which the Linux
// console does not show (hot_keys_visible), and it asks its dialog to
// redraw whole on every focus change, which sends 2 to 3 KB a key
// (bytes_per_key); its face and shadow do not take the layouts' cells.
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
