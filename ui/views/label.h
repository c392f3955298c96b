// Label: the text before or above a control, the toolkit's label with the
// control as its accelerator widget. Its hot key, or a click on it, focuses
// the control (after the focused input line's test); while the control has
// the focus the label is emphasised.
#pragma once

#include <final/final.h>

#include <string_view>

#include "ui/tilde_text.h"
#include "ui/view_rect.h"
#include "ui/views/centered_dialog.h"

namespace orv {

class Label : public finalcut::FLabel, public HotKeyReceiver, public FocusFollower {
 public:
  Label(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
        finalcut::FWidget* link);
  ~Label() override;

  void OnHotKey(char key) override;
  void onAccel(finalcut::FAccelEvent* event) override;
  finalcut::FWidget* FocusedByHotKey() override { return link_; }
  bool FollowFocus() override;

 private:
  void onMouseDown(finalcut::FMouseEvent* event) override;

  finalcut::FWidget* link_;
};

}  // namespace orv
