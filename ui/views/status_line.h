// The status line on the screen's last row: the keys of the focused view's
// help context and the hint (" Alt-X Exit │ ORV 0.24 " on the desktop,
// " F10 Ok  F1 Help │ ORV 0.24 " in the configuration dialogs). A click on
// a key sends its command.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <functional>

#include "ui/status_items.h"

namespace orv {

class StatusLine : public finalcut::FWindow {
 public:
  using CommandSink = std::function<void(uint16_t command)>;

  StatusLine(finalcut::FWidget* desktop, CommandSink sink);

  // Follows the focused view; redraws when its help context changed.
  void Refresh();
  void adjustSize() override;

 private:
  void draw() override;
  void onMouseDown(finalcut::FMouseEvent* event) override;

  CommandSink sink_;
  uint16_t context_ = 0;
  bool drawn_ = false;
  StatusLayout layout_;
};

}  // namespace orv
