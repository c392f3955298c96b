// Label: the text before or above a control. Its hot key, or a click on it,
// focuses the control; while the control has the focus the label is lit.
#pragma once

#include <final/final.h>

#include <string_view>

#include "ui/tilde_text.h"
#include "ui/view_rect.h"
#include "ui/views/centered_dialog.h"

namespace orv {

class Label : public finalcut::FWidget, public HotKeyTarget {
 public:
  Label(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
        finalcut::FWidget* link);

  void OnHotKey(char key) override;
  void onAccel(finalcut::FAccelEvent* event) override { TakeAccelerator(event); }
  finalcut::FWidget* FocusedByHotKey() override { return link_; }

 private:
  void draw() override;
  void onMouseDown(finalcut::FMouseEvent* event) override;

  TildeText text_;  // code page 437
  finalcut::FWidget* link_;
};

}  // namespace orv
