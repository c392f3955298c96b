#include "ui/views/keyboard_focus.h"

#include <final/final.h>

#include "ui/views/centered_dialog.h"

namespace orv {

void FollowFocusPerKey() {
  auto& keyboard = finalcut::FKeyboard::getInstance();
  keyboard.setReleaseCommand(finalcut::FKeyboardCommand([&keyboard] {
    // The toolkit's own step after a key: its key-up event.
    if (finalcut::FWidget* widget = finalcut::FApplication::getKeyboardWidget()) {
      finalcut::FKeyEvent up(finalcut::Event::KeyUp, keyboard.getKey());
      finalcut::FApplication::sendEvent(widget, &up);
    }
    // A hot key may have moved the focus without the toolkit's focus events.
    ShowFocusOfRunningDialogs();
    // The next key read in this pass goes where the focus is now.
    if (finalcut::FWidget* focus = finalcut::FWidget::getFocusWidget()) {
      finalcut::FApplication::setKeyboardWidget(focus);
    }
  }));
}

}  // namespace orv
