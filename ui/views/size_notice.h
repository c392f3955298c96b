// The notice that covers the screen while the terminal is smaller than the
// editor needs: a centred line instead of dialogs cut off at the edge. Keys
// typed meanwhile are dropped; once the terminal is large enough again the
// notice goes and the focus returns to where it was.
#pragma once

#include <final/final.h>

namespace orv {

class SizeNotice : public finalcut::FWindow {
 public:
  explicit SizeNotice(finalcut::FWidget* desktop);

  // Shows or removes the notice for the terminal's size now.
  void Follow();

 private:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void Cover();

  bool covering_ = false;
  finalcut::FWidget* focus_ = nullptr;
  finalcut::FSize drawnSize_;
};

}  // namespace orv
