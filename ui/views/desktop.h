// The desktop: the area between the menu bar and the status line, the owner
// of every dialog. With no dialog open it takes the keys of the status line
// and the menu (Alt-X, Alt-C); F10 does nothing here.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/views/centered_dialog.h"

namespace orv {

class Desktop : public finalcut::FWidget, public HelpContextView {
 public:
  using CommandSink = std::function<void(uint16_t command)>;

  Desktop(finalcut::FWidget* application, CommandSink sink);
  ~Desktop() override;

 public:
  void adjustSize() override;
  // Draws itself again when the terminal's size changed; the toolkit does
  // not after a resize.
  void Refresh();
  // The frame columns of the open dialogs that it draws for them, and its
  // own pattern on the cells of one that closed.
  void DrawEdges(const std::vector<EdgeCell>& closed);

 private:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* event) override;

  CommandSink sink_;
  finalcut::FSize drawnSize_;
};

// The desktop of the running editor.
finalcut::FWidget* TheDesktop();

}  // namespace orv
