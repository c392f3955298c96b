/*
 * Turns Alt-C and Alt-X, in either letter case, into commands for the sink while the menu has the
 * keyboard; other keys go to the toolkit's menu.
 */
#include "ui/views/main_menu.h"

#include "ui/commands.h"

namespace orv {

void MainMenu::onKeyPress(finalcut::FKeyEvent* event) {
  using finalcut::FKey;
  const FKey key = event->key();
  uint16_t command = 0;
  if (key == FKey::Meta_c || key == FKey::Meta_C) command = cmAreaConfig;
  if (key == FKey::Meta_x || key == FKey::Meta_X) command = cmExitEditor;
  if (command == 0) {
    finalcut::FMenu::onKeyPress(event);
    return;
  }
  // Closed as Esc closes it, then the command.
  finalcut::FKeyEvent escape(finalcut::Event::KeyPress, FKey::Escape);
  finalcut::FMenu::onKeyPress(&escape);
  event->accept();
  sink_(command);
}

}  // namespace orv
